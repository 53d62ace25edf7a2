#include "platform/prompts/Prompts.h"

#include "base/FontSize.h"
#include "base/Twips.h"
#include "platform/screen/LogicalCoordinates.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTextStream>
#include <QValidator>
#include <cmath>

namespace prompts {
namespace {

struct State {
    bool loaded = false;
    bool scripted = false;
    QStringList script;
    int next = 0;
    QString logPath;
    QPointer<QWidget> parent;
};

State& state()
{
    static State s;
    if (!s.loaded) {
        s.loaded = true;
        const QString scriptPath = qEnvironmentVariable("PAGREX_PROMPT_SCRIPT");
        s.scripted = !scriptPath.isEmpty();
        if (s.scripted) {
            QFile f(scriptPath);
            if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
                const QString all = QString::fromUtf8(f.readAll());
                for (QString line : all.split(QLatin1Char('\n'))) {
                    if (line.endsWith(QLatin1Char('\r')))
                        line.chop(1);
                    s.script << line;
                }
                while (!s.script.isEmpty() && s.script.last().isEmpty())
                    s.script.removeLast();
            }
        }
        s.logPath = qEnvironmentVariable("PAGREX_PROMPT_LOG");
    }
    return s;
}

std::optional<QString> nextAnswer()
{
    State& s = state();
    if (s.next < s.script.size())
        return s.script.at(s.next++);
    return std::nullopt;
}

void log(QJsonObject entry)
{
    const QString& path = state().logPath;
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write(QJsonDocument(entry).toJson(QJsonDocument::Compact));
    f.write("\n");
}

TitleSource gTitleSource = nullptr;

QString titleOrDefault(const QString& title)
{
    if (!title.isEmpty())
        return title;
    const QString caption = gTitleSource ? gTitleSource() : QString();
    return caption.isEmpty() ? QStringLiteral("Pagrex") : caption;
}

const char* buttonsName(int style)
{
    switch (style & 7) {
    case vbOKCancel: return "OKCancel";
    case vbAbortRetryIgnore: return "AbortRetryIgnore";
    case vbYesNoCancel: return "YesNoCancel";
    case vbYesNo: return "YesNo";
    case vbRetryCancel: return "RetryCancel";
    default: return "OK";
    }
}

const char* iconName(int style)
{
    switch (style & 0x70) {
    case vbCritical: return "critical";
    case vbQuestion: return "question";
    case vbExclamation: return "exclamation";
    case vbInformation: return "information";
    default: return "none";
    }
}

QList<int> buttonsOf(int style)
{
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QString answerName(int a)
{
    switch (a) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Cancel");
    case vbAbort: return QStringLiteral("Abort");
    case vbRetry: return QStringLiteral("Retry");
    case vbIgnore: return QStringLiteral("Ignore");
    case vbYes: return QStringLiteral("Yes");
    case vbNo: return QStringLiteral("No");
    }
    return QString();
}

int answerFromName(const QString& name)
{
    const QString n = name.trimmed();
    for (int a = vbOK; a <= vbNo; ++a)
        if (n.compare(answerName(a), Qt::CaseInsensitive) == 0)
            return a;
    return 0;
}

int defaultButton(int style)
{
    const QList<int> b = buttonsOf(style);
    int idx = 0;
    if (style & vbDefaultButton3)
        idx = 2;
    else if (style & vbDefaultButton2)
        idx = 1;
    return b.value(idx, b.first());
}

// For a scripted dialog: the text after the prefix, or nullopt to cancel.
std::optional<QString> scriptedValue(const QString& prefix)
{
    const std::optional<QString> a = nextAnswer();
    if (!a || !a->startsWith(prefix))
        return std::nullopt;
    return a->mid(prefix.size());
}

QJsonValue jsonAnswer(const std::optional<QString>& v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

bool haveGui()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QString displayText(QString text)
{
    // CR LF pairs show as one line break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

namespace detail {
std::optional<QString> nextScriptAnswer()
{
    return nextAnswer();
}
void logPrompt(const QJsonObject& entry)
{
    log(entry);
}
bool useScript()
{
    return state().scripted || !haveGui();
}
QWidget* dialogParent()
{
    return state().parent;
}
} // namespace detail

void SetDefaultTitleSource(TitleSource source)
{
    gTitleSource = source;
}

void setDialogParent(QWidget* parent)
{
    state().parent = parent;
}

bool isScripted()
{
    return state().scripted;
}

void reset()
{
    State& s = state();
    QPointer<QWidget> parent = s.parent;
    s = State();
    s.parent = parent;
}

int MsgBox(const QString& text, int style, const QString& title)
{
    const QString t = titleOrDefault(title);
    int answer = 0;
    if (state().scripted || !haveGui()) {
        if (const auto a = nextAnswer())
            answer = answerFromName(*a);
        if (!buttonsOf(style).contains(answer))
            answer = defaultButton(style);
    } else {
        QMessageBox box(state().parent);
        box.setWindowTitle(t);
        box.setText(displayText(text));
        switch (style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        QHash<QAbstractButton*, int> map;
        const int def = defaultButton(style);
        for (int b : buttonsOf(style)) {
            QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
            if (b == vbCancel)
                role = QMessageBox::RejectRole;
            else if (b == vbNo)
                role = QMessageBox::NoRole;
            else if (b == vbYes)
                role = QMessageBox::YesRole;
            QPushButton* pb = box.addButton(answerName(b), role);
            map.insert(pb, b);
            if (b == def)
                box.setDefaultButton(pb);
            if (b == vbCancel || (buttonsOf(style).size() == 1))
                box.setEscapeButton(pb);
        }
        box.exec();
        answer = map.value(box.clickedButton(), buttonsOf(style).contains(vbCancel) ? vbCancel : def);
    }
    log(QJsonObject{{"kind", "msgbox"},
                    {"title", t},
                    {"text", text},
                    {"buttons", buttonsName(style)},
                    {"icon", iconName(style)},
                    {"answer", answerName(answer)}});
    return answer;
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                std::optional<QPoint> placeTwips)
{
    const QString t = titleOrDefault(title);
    std::optional<QString> result;
    if (state().scripted || !haveGui()) {
        result = scriptedValue(QStringLiteral("TEXT:"));
    } else {
        QInputDialog box(state().parent);
        box.setInputMode(QInputDialog::TextInput);
        box.setWindowTitle(t);
        box.setLabelText(displayText(prompt));
        box.setTextValue(defaultText);
        // Sized before it is placed: placed first, Qt would put its inside
        // there instead of its frame.
        if (placeTwips) {
            box.adjustSize();
            box.move(screen::ScreenTopLeft() + QPoint(TwipsToPixels(placeTwips->x()), TwipsToPixels(placeTwips->y())));
        }
        if (box.exec() == QDialog::Accepted)
            result = box.textValue();
    }
    QJsonObject entry{
        {"kind", "input"}, {"title", t}, {"text", prompt}, {"default", defaultText}, {"answer", jsonAnswer(result)}};
    if (placeTwips) {
        entry.insert(QStringLiteral("left"), placeTwips->x());
        entry.insert(QStringLiteral("top"), placeTwips->y());
    }
    log(entry);
    return result;
}

namespace {
std::optional<QString> fileDialog(const char* kind, const QString& title, const QString& filter,
                                  const QString& initialPath)
{
    std::optional<QString> result;
    const QString k = QString::fromLatin1(kind);
    if (state().scripted || !haveGui()) {
        result = scriptedValue(QStringLiteral("PATH:"));
    } else {
        QFileDialog dlg(state().parent, title, initialPath, filter);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        if (k == QLatin1String("open")) {
            dlg.setAcceptMode(QFileDialog::AcceptOpen);
            dlg.setFileMode(QFileDialog::ExistingFile);
        } else if (k == QLatin1String("save")) {
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setFileMode(QFileDialog::AnyFile);
        } else {
            dlg.setFileMode(QFileDialog::Directory);
            dlg.setOption(QFileDialog::ShowDirsOnly, true);
        }
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            result = dlg.selectedFiles().first();
    }
    log(QJsonObject{
        {"kind", k}, {"title", title}, {"text", initialPath}, {"filter", filter}, {"answer", jsonAnswer(result)}});
    return result;
}
} // namespace

std::optional<QString> OpenFile(const QString& title, const QString& filter, const QString& initialPath)
{
    return fileDialog("open", title, filter, initialPath);
}

std::optional<QString> SaveFile(const QString& title, const QString& filter, const QString& initialPath)
{
    return fileDialog("save", title, filter, initialPath);
}

std::optional<QString> Folder(const QString& title, const QString& initialPath)
{
    return fileDialog("folder", title, QString(), initialPath);
}

std::optional<QColor> Color(const QString& title, const QColor& initial)
{
    std::optional<QColor> result;
    if (state().scripted || !haveGui()) {
        if (const auto v = scriptedValue(QStringLiteral("COLOR:"))) {
            const QColor c = QColor::fromString(v->trimmed());
            if (c.isValid())
                result = c;
        }
    } else {
        QColorDialog dlg(initial, state().parent);
        dlg.setWindowTitle(title);
        dlg.setOption(QColorDialog::DontUseNativeDialog, true);
        if (dlg.exec() == QDialog::Accepted)
            result = dlg.selectedColor();
    }
    log(QJsonObject{{"kind", "color"},
                    {"title", title},
                    {"text", initial.name()},
                    {"answer", result ? QJsonValue(result->name()) : QJsonValue(QJsonValue::Null)}});
    return result;
}

namespace {

// A font size as the size box shows it: "10" or "10.5"; nothing for a text
// that is no size.
std::optional<double> typedSize(const QString& text)
{
    bool ok = false;
    const double size = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && size > 0 ? std::optional<double>(size) : std::nullopt;
}

// Qt's font dialog takes whole sizes only. Its size box (the line edit with
// a whole-number validator) is made to take a decimal size, and the sample
// follows the size as typed.
QLineEdit* takeDecimalSizes(QFontDialog& dlg, double startSize)
{
    QLineEdit* sizeBox = nullptr;
    for (QLineEdit* e : dlg.findChildren<QLineEdit*>())
        if (qobject_cast<const QIntValidator*>(e->validator()))
            sizeBox = e;
    if (!sizeBox)
        return nullptr;
    auto* decimal = new QDoubleValidator(1, 512, 1, sizeBox);
    decimal->setNotation(QDoubleValidator::StandardNotation);
    decimal->setLocale(QLocale::c());
    sizeBox->setValidator(decimal);
    QLineEdit* sample = dlg.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    const auto follow = [sizeBox, sample] {
        const std::optional<double> size = typedSize(sizeBox->text());
        if (!sample || !size || sample->font().pointSizeF() == *size)
            return;
        QFont f = sample->font();
        f.setPointSizeF(*size);
        sample->setFont(f);
    };
    QObject::connect(sizeBox, &QLineEdit::textChanged, &dlg, follow);
    QObject::connect(&dlg, &QFontDialog::currentFontChanged, &dlg, follow);
    if (startSize > 0 && startSize != std::floor(startSize))
        sizeBox->setText(QString::number(startSize));
    return sizeBox;
}

} // namespace

std::optional<QFont> Font(const QString& title, const QFont& initial)
{
    std::optional<QFont> result;
    auto describe = [](const QFont& f) {
        QString s = f.family() + QLatin1Char(',') + QString::number(FontPointSizeF(f));
        if (f.bold())
            s += QStringLiteral(",bold");
        if (f.italic())
            s += QStringLiteral(",italic");
        return s;
    };
    if (state().scripted || !haveGui()) {
        if (const auto v = scriptedValue(QStringLiteral("FONT:"))) {
            const QStringList parts = v->split(QLatin1Char(','));
            if (parts.size() >= 2) {
                if (const std::optional<double> pts = typedSize(parts.at(1))) {
                    QFont f(parts.at(0).trimmed());
                    f.setPointSizeF(*pts);
                    for (int i = 2; i < parts.size(); ++i) {
                        const QString w = parts.at(i).trimmed().toLower();
                        if (w == QLatin1String("bold"))
                            f.setBold(true);
                        else if (w == QLatin1String("italic"))
                            f.setItalic(true);
                    }
                    result = f;
                }
            }
        }
    } else {
        // The dialog lists sizes in points; a font set in pixels starts at its
        // size in points.
        const QFont start = FontInPoints(initial);
        QFontDialog dlg(state().parent);
        dlg.setOption(QFontDialog::DontUseNativeDialog);
        dlg.setCurrentFont(start);
        if (!title.isEmpty())
            dlg.setWindowTitle(title);
        QLineEdit* sizeBox = takeDecimalSizes(dlg, FontPointSizeF(start));
        if (dlg.exec() == QDialog::Accepted) {
            QFont f = dlg.selectedFont();
            if (const std::optional<double> size = sizeBox ? typedSize(sizeBox->text()) : std::nullopt)
                f.setPointSizeF(*size);
            result = f;
        }
    }
    log(QJsonObject{{"kind", "font"},
                    {"title", title},
                    {"text", describe(initial)},
                    {"answer", result ? QJsonValue(describe(*result)) : QJsonValue(QJsonValue::Null)}});
    return result;
}

bool Print(QPrinter& printer, const QString& title)
{
    bool accepted = false;
    if (state().scripted || !haveGui()) {
        const auto a = nextAnswer();
        accepted = a && answerFromName(*a) == vbOK;
        if (a && a->startsWith(QStringLiteral("PATH:"))) {
            // A scripted print may name a PDF file to print into.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(a->mid(5));
            accepted = true;
        }
    } else {
        QPrintDialog dlg(&printer, state().parent);
        dlg.setWindowTitle(title);
        accepted = dlg.exec() == QDialog::Accepted;
    }
    log(QJsonObject{{"kind", "print"},
                    {"title", title},
                    {"text", printer.printerName()},
                    {"answer", accepted ? QJsonValue(QStringLiteral("OK")) : QJsonValue(QJsonValue::Null)}});
    return accepted;
}

} // namespace prompts
