#include "core/SharedRoutines.h"

#include "platform/FileSystem.h"
#include "platform/Shell.h"
#include "platform/prompts/Prompts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool HasPathOrControlChar(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

bool IsInList(const QComboBox* combo, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).trimmed() == t)
            return true;
    return false;
}

bool FileExists(const QString& path)
{
    return gFSO.FileExists(path);
}

bool FolderExists(const QString& path)
{
    return gFSO.FolderExists(path);
}

QString GetFileTitle(const QString& path, bool removeExtension, bool lookupInDirectory)
{
    QString name = path;
    if (lookupInDirectory) {
        const QFileInfo fi(path);
        const QStringList found = QDir(fi.path()).entryList(QStringList{fi.fileName()}, QDir::Files, QDir::Name);
        name.clear();
        for (const QString& f : found) {
            if (!f.startsWith(QLatin1Char('.'))) {
                name = f;
                break;
            }
        }
    }
    if (removeExtension) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name = name.left(dot);
    }
    return name;
}

QString TextAfterLast(const QString& text, QChar separator)
{
    const int at = text.lastIndexOf(separator);
    return at < 0 ? text : text.mid(at + 1);
}

QString ReplaceFirst(const QString& text, const QString& searched, const QString& replacement)
{
    if (searched.isEmpty())
        return text;
    const int at = text.indexOf(searched);
    if (at < 0)
        return text;
    QString out = text;
    out.replace(at, searched.size(), replacement);
    return out;
}

QString ReplaceAll(const QString& text, const QString& searched, const QString& replacement)
{
    if (searched.isEmpty())
        return text;
    // When the replacement holds the searched text, repeating would never
    // end: replace in one pass from left to right instead.
    if (replacement.contains(searched)) {
        QString out = text;
        return out.replace(searched, replacement);
    }
    QString current = text;
    for (;;) {
        const QString next = ReplaceFirst(current, searched, replacement);
        if (next == current)
            return current;
        current = next;
    }
}

void ShellOpenFile(const QString& file)
{
    platform::shellOpen(file);
}

QString BrowseForFolder(QWidget* /*owner*/, const QString& title)
{
    return prompts::Folder(title).value_or(QString());
}

void CheckFolderCombo(QComboBox* combo, const QString& itemName, const QString& defaultValue)
{
    const QString path = combo->currentText().trimmed();
    if (path.isEmpty()) {
        prompts::MsgBox(itemName + QStringLiteral(" is not allowed to be blank.") + QStringLiteral("\r\n")
                        + QStringLiteral("by default, it will be set to ") + defaultValue);
        combo->setEditText(defaultValue);
        return;
    }
    if (!FolderExists(path))
        QDir().mkdir(path);
    if (!FolderExists(path)) {
        prompts::MsgBox(itemName + QLatin1Char(' ') + path + QStringLiteral(" cannot be created.")
                        + QStringLiteral("\r\n") + QStringLiteral("by default, it will be set to ") + defaultValue);
        combo->setEditText(defaultValue);
    }
}

namespace {
QString overSizeMessage(int maxLength, const QString& text)
{
    return QStringLiteral("Over size limitation of this text box. The extra letters will be automatically removed. ")
           + QStringLiteral("The size limitation for this box is ") + QString::number(maxLength)
           + QStringLiteral(". Your input was: ") + QStringLiteral("\r\n\r\n") + text;
}
} // namespace

void LimitTextLength(QLineEdit* box, int maxLength)
{
    const QString text = box->text();
    if (text.size() <= maxLength)
        return;
    prompts::MsgBox(overSizeMessage(maxLength, text));
    box->setText(text.left(maxLength));
}

void LimitTextLength(QPlainTextEdit* box, int maxLength)
{
    // A line break is stored as CR LF: it counts two.
    const QString text = box->toPlainText();
    if (text.size() + text.count(QLatin1Char('\n')) <= maxLength)
        return;
    prompts::MsgBox(overSizeMessage(maxLength, text));
    int kept = 0, stored = 0;
    while (kept < text.size()) {
        const int width = text.at(kept) == QLatin1Char('\n') ? 2 : 1;
        if (stored + width > maxLength)
            break;
        stored += width;
        ++kept;
    }
    box->setPlainText(text.left(kept));
}

void LimitTextLength(QTextEdit* box, int maxLength)
{
    const QString text = box->toPlainText();
    if (text.size() <= maxLength)
        return;
    prompts::MsgBox(overSizeMessage(maxLength, text));
    box->setPlainText(text.left(maxLength));
}

void ApplyResourceCaptions(QWidget* window)
{
    if (!window || !window->testAttribute(Qt::WA_SetFont))
        return;
    const QFont f = window->font();
    for (QWidget* w : window->findChildren<QWidget*>())
        w->setFont(f);
}

void SetDefaultMousePointer()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
