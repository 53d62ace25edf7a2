#include "platform/word/Word.h"

#include "base/Twips.h"
#include "platform/PictureFile.h"
#include "platform/spelling/Spelling.h"
#include "platform/word/Rtf.h"
#include "platform/word/WordLayout.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QListWidget>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QSet>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace word {

QString PdfPathFor(const QString& fullName)
{
    // Only a dot in the file name starts its extension.
    const qsizetype dot = fullName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < fullName.lastIndexOf(QLatin1Char('/')))
        return fullName + QStringLiteral(".pdf");
    return fullName.left(dot) + QStringLiteral(".pdf");
}

namespace {

class AlwaysAvailable : public Availability {
public:
    bool canStart() override { return true; }
};

// Light compression: screen shots compress well anyway, and saving stays quick.
constexpr int kPngQuality = 80;

QList<std::shared_ptr<Application>>& running()
{
    static QList<std::shared_ptr<Application>> list;
    return list;
}

[[noreturn]] void fail(long number, const QString& description)
{
    throw VbException(number, description);
}

// Writes all of bytes to an unbuffered file. What a short write left is
// written again: the next write fails with the system's reason (disk full,
// file too large) in errorString().
bool writeAll(QFileDevice& f, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

Story readRtfFile(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isFile())
        fail(err::FileMissing, QStringLiteral("The file could not be found: ") + path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(err::NotReadable, QStringLiteral("The file could not be read: ") + path + QStringLiteral(" (")
                                   + f.errorString() + QStringLiteral(")"));
    auto story = ReadRtf(f.readAll());
    if (!story)
        fail(err::NotReadable, QStringLiteral("The file is not a document this word processor reads: ") + path);
    return std::move(*story);
}

// The window of a visible instance: its open documents and a view of the
// selected one.
class WordWindow : public QWidget {
public:
    explicit WordWindow(Application* app) : m_app(app)
    {
        setObjectName(QStringLiteral("wordWindow"));
        setWindowTitle(QStringLiteral("Pagrex Word"));
        auto* lay = new QHBoxLayout(this);
        auto* split = new QSplitter(this);
        m_list = new QListWidget(split);
        m_list->setObjectName(QStringLiteral("lstDocuments"));
        m_view = new QTextBrowser(split);
        m_view->setObjectName(QStringLiteral("txtDocument"));
        split->setStretchFactor(1, 3);
        lay->addWidget(split);
        connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { showDocument(row); });
        connect(m_list, &QListWidget::itemClicked, this, [this] { showDocument(m_list->currentRow()); });
    }

    void refresh()
    {
        QStringList names;
        for (const auto& d : m_app->documentList())
            names << d->FullName();
        if (names == m_names)
            return;
        m_names = names;
        m_list->blockSignals(true);
        m_list->clear();
        m_list->addItems(names);
        const int n = m_list->count();
        m_list->setCurrentRow(n - 1);
        m_list->blockSignals(false);
        showDocument(n - 1);
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->accept();
        m_app->Quit();
    }

private:
    void showDocument(int row)
    {
        const auto& docs = m_app->documentList();
        if (row < 0 || size_t(row) >= docs.size()) {
            m_view->clear();
            return;
        }
        auto doc = ToTextDocument(docs[size_t(row)]->Story());
        QTextDocument* raw = doc.release();
        raw->setParent(m_view);
        // The view deletes its own first document itself; ours we delete.
        QTextDocument* old = m_view->document();
        const bool ours = old && old->parent() == m_view;
        m_view->setDocument(raw);
        if (ours)
            delete old;
    }

    Application* m_app;
    QListWidget* m_list;
    QTextBrowser* m_view;
    QStringList m_names;
};

QClipboard* clipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        fail(err::CannotCreate, QStringLiteral("The clipboard is not available"));
    return QGuiApplication::clipboard();
}

} // namespace

// --- Range -----------------------------------------------------------------

Range::Range(DocumentPtr doc, std::shared_ptr<Span> span) : m_doc(std::move(doc)), m_span(std::move(span)) {}

int Range::Start() const
{
    return m_span ? m_span->start : 0;
}
int Range::End() const
{
    return m_span ? m_span->end : 0;
}

QString Range::Text() const
{
    return m_doc ? m_doc->Story().plainText(Start(), End()) : QString();
}

void Range::InsertBefore(const QString& text)
{
    if (!m_doc)
        return;
    Story& s = m_doc->Story();
    const int pos = std::min(m_span->start, s.length() - 1);
    const int k = s.insertText(pos, text, m_span.get());
    m_span->start = pos;
    m_span->end = std::max(m_span->end, pos) + k;
    m_doc->touch();
}

void Range::InsertAfter(const QString& text)
{
    if (!m_doc)
        return;
    Story& s = m_doc->Story();
    const int pos = std::min(m_span->end, s.length() - 1);
    const CharFormat fmt = s.at(pos > m_span->start ? pos - 1 : pos).fmt;
    const int k = s.insertText(pos, text, fmt, m_span.get());
    m_span->end += k;
    m_doc->touch();
}

Font Range::Font()
{
    return word::Font(*this);
}
ParagraphFormat Range::ParagraphFormat()
{
    return word::ParagraphFormat(*this);
}

void Range::SetUnderline(bool on)
{
    if (!m_doc)
        return;
    m_doc->Story().forChars(Start(), End(), [on](CharFormat& f) { f.underline = on ? 1 : 0; });
    m_doc->touch();
}

void Range::Select()
{
    if (!m_doc)
        return;
    m_doc->Application()->activate(m_doc);
    m_doc->Application()->setSelection(m_doc, Start(), End());
}

// --- Font, ParagraphFormat ------------------------------------------------

void Font::SetName(const QString& name)
{
    if (!m_r.m_doc || name.trimmed().isEmpty())
        return;
    m_r.m_doc->Story().forChars(m_r.Start(), m_r.End(), [&](CharFormat& f) { f.name = name; });
    m_r.m_doc->touch();
}

void Font::SetSize(double points)
{
    if (!m_r.m_doc || !(points >= 1 && points <= 1638))
        return;
    const double half = std::round(points * 2) / 2;
    m_r.m_doc->Story().forChars(m_r.Start(), m_r.End(), [&](CharFormat& f) { f.size = half; });
    m_r.m_doc->touch();
}

void Font::SetColorIndex(int index)
{
    if (!m_r.m_doc)
        return;
    const int ci = (index >= 0 && index <= 16) ? index : 0;
    m_r.m_doc->Story().forChars(m_r.Start(), m_r.End(), [&](CharFormat& f) { f.colorIndex = ci; });
    m_r.m_doc->touch();
}

void Font::SetBold(bool on)
{
    if (!m_r.m_doc)
        return;
    m_r.m_doc->Story().forChars(m_r.Start(), m_r.End(), [&](CharFormat& f) { f.bold = on; });
    m_r.m_doc->touch();
}

void Font::SetItalic(bool on)
{
    if (!m_r.m_doc)
        return;
    m_r.m_doc->Story().forChars(m_r.Start(), m_r.End(), [&](CharFormat& f) { f.italic = on; });
    m_r.m_doc->touch();
}

void ParagraphFormat::SetAlignment(int alignment)
{
    if (!m_r.m_doc)
        return;
    const int a = (alignment >= 0 && alignment <= 3) ? alignment : 0;
    m_r.m_doc->Story().forParagraphs(m_r.Start(), m_r.End(), [&](word::ParaFormat& p) { p.alignment = a; });
    m_r.m_doc->touch();
}

// --- Paragraphs, InlineShapes -------------------------------------------------

Paragraph Paragraphs::Add()
{
    Story& s = m_doc->Story();
    s.appendParagraph();
    m_doc->touch();
    return Paragraph(Range(m_doc, s.track(s.length() - 1, s.length())));
}

int Paragraphs::Count() const
{
    const auto& cells = m_doc->Story().cells();
    return int(std::count_if(cells.begin(), cells.end(), [](const Cell& c) { return c.ch == QChar(kParagraphMark); }));
}

void InlineShapes::AddPicture(const QString& fileName, bool linkToFile, bool saveWithDocument, const Range& anchor)
{
    Q_UNUSED(linkToFile);
    Q_UNUSED(saveWithDocument);
    const DocumentPtr doc = anchor.isNull() ? m_doc : anchor.m_doc;
    if (!QFileInfo(fileName).isFile())
        fail(err::FileMissing, QStringLiteral("The picture file could not be found: ") + fileName);
    QString why;
    const QImage img = platform::ReadPictureFile(fileName, &why);
    if (img.isNull())
        fail(vberr::InvalidPicture, QStringLiteral("The picture could not be read: ") + fileName + QStringLiteral(" (")
                                        + why + QStringLiteral(")"));
    Picture pic;
    pic.widthPx = img.width();
    pic.heightPx = img.height();
    QBuffer buf(&pic.png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG", kPngQuality);
    pic.image = img;
    Story& s = doc->Story();
    if (anchor.isNull()) {
        s.insertPicture(0, std::move(pic));
    } else {
        const int pos = std::min(anchor.m_span->start, s.length() - 1);
        s.insertPicture(pos, std::move(pic), anchor.m_span.get());
        anchor.m_span->start = pos;
        anchor.m_span->end = std::max(anchor.m_span->end, pos) + 1;
    }
    doc->touch();
}

int InlineShapes::Count() const
{
    const auto& cells = m_doc->Story().cells();
    return int(std::count_if(cells.begin(), cells.end(), [](const Cell& c) { return c.ch == QChar(kPictureChar); }));
}

// --- Document --------------------------------------------------------------

Document::Document(word::Application* app, QString name) : m_app(app), m_name(std::move(name)) {}

Range Document::Content()
{
    return word::Range(shared_from_this(), m_story.track(0, m_story.length()));
}

Range Document::Range(int start, int end)
{
    return word::Range(shared_from_this(), m_story.track(start, end));
}

void Document::SaveAs(const QString& fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QSaveFile f(path);
    // Unbuffered, each write reaches the system, which answers a failed one
    // with its reason (a write that stops short has none).
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(err::CannotSave, QStringLiteral("The document could not be saved as ") + path + QStringLiteral(" (")
                                  + f.errorString() + QStringLiteral(")"));
    // A short write (a full disk) must never be committed as the document.
    const QByteArray rtf = WriteRtf(m_story);
    if (!writeAll(f, rtf)) {
        const QString why = f.errorString();
        f.cancelWriting(); // the temporary file goes with f
        fail(err::CannotSave, QStringLiteral("The document could not be saved as ") + path + QStringLiteral(" (") + why
                                  + QStringLiteral(")"));
    }
    if (!f.commit())
        fail(err::CannotSave, QStringLiteral("The document could not be saved as ") + path + QStringLiteral(" (")
                                  + f.errorString() + QStringLiteral(")"));
    m_path = path;
    m_name = QFileInfo(path).fileName();
    m_saved = true;
    m_app->documentsChanged();
}

QString Document::FullName() const
{
    return m_path.isEmpty() ? m_name : m_path;
}
QString Document::Name() const
{
    return m_name;
}

void Document::Select()
{
    m_app->activate(shared_from_this());
    m_app->setSelection(shared_from_this(), 0, m_story.length());
}

void Document::CheckSpelling()
{
    const auto dict = spelling::Dictionary::Load();
    QSet<QString> ignoreAll;
    QHash<QString, QString> changeAll;
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('\'') || c == QChar(0x2019); };
    int i = 0;
    while (i < m_story.length()) {
        if (!isWordChar(m_story.at(i).ch)) {
            ++i;
            continue;
        }
        int e = i;
        while (e < m_story.length() && isWordChar(m_story.at(e).ch))
            ++e;
        // Quotes around a word are not part of it.
        int ws = i, we = e;
        while (ws < we && !m_story.at(ws).ch.isLetterOrNumber())
            ++ws;
        while (we > ws && !m_story.at(we - 1).ch.isLetterOrNumber())
            --we;
        const QString w = m_story.plainText(ws, we);
        bool hasDigit = std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); });
        if (w.isEmpty() || hasDigit || ignoreAll.contains(w) || dict->isCorrect(w)) {
            i = e;
            continue;
        }
        QString replacement;
        if (changeAll.contains(w)) {
            replacement = changeAll.value(w);
        } else {
            // The paragraph around the word, for the dialog.
            int ps = ws, pe = we;
            while (ps > 0 && m_story.at(ps - 1).ch != QChar(kParagraphMark))
                --ps;
            while (pe < m_story.length() && m_story.at(pe).ch != QChar(kParagraphMark))
                ++pe;
            const spelling::Decision d =
                spelling::AskSpelling(w, m_story.plainText(ps, pe), dict->suggestions(w), dict->languageName());
            switch (d.kind) {
            case spelling::Decision::Cancel: return;
            case spelling::Decision::Ignore: i = e; continue;
            case spelling::Decision::IgnoreAll:
                ignoreAll.insert(w);
                i = e;
                continue;
            case spelling::Decision::ChangeAll:
                changeAll.insert(w, d.replacement);
                replacement = d.replacement;
                break;
            case spelling::Decision::Change: replacement = d.replacement; break;
            }
        }
        m_story.replace(ws, we, replacement);
        touch();
        i = e + int(replacement.size()) - (we - ws);
    }
}

void Document::Close(int saveChanges)
{
    if (saveChanges != 0 && !m_path.isEmpty() && !m_saved)
        SaveAs(m_path);
    m_app->removeDocument(this);
}

// --- Documents ---------------------------------------------------------------

DocumentPtr Documents::Add(const QString& templatePath)
{
    Story story;
    if (!templatePath.isEmpty())
        story = readRtfFile(templatePath);
    auto doc = std::make_shared<Document>(m_app, QStringLiteral("Document%1").arg(m_app->nextDocumentNumber()));
    doc->Story() = std::move(story);
    doc->m_saved = true;
    m_app->activate(doc);
    m_app->setSelection(doc, 0, 0);
    return doc;
}

DocumentPtr Documents::Open(const QString& fileName, bool confirmConversions)
{
    Q_UNUSED(confirmConversions);
    const QString path = QFileInfo(fileName).absoluteFilePath();
    Story story = readRtfFile(path);
    auto doc = std::make_shared<Document>(m_app, QFileInfo(path).fileName());
    doc->Story() = std::move(story);
    doc->m_path = path;
    doc->m_saved = true;
    m_app->activate(doc);
    m_app->setSelection(doc, 0, 0);
    return doc;
}

int Documents::Count() const
{
    return int(m_app->documentList().size());
}

DocumentPtr Documents::Item(int index) const
{
    const auto& list = m_app->documentList();
    if (index < 1 || size_t(index) > list.size())
        fail(err::BadCollectionIndex, QStringLiteral("The requested member of the collection does not exist."));
    return list[size_t(index - 1)];
}

// --- Selection --------------------------------------------------------------

namespace {
struct Sel {
    DocumentPtr doc;
    std::shared_ptr<Span> span;
};
Sel selectionOf(Application* app)
{
    Sel s{app->selectionDocument(), app->selectionSpan()};
    if (!s.doc || !s.span)
        fail(err::NoDocumentOpen, QStringLiteral("This command is not available because no document is open."));
    return s;
}
} // namespace

void Selection::InsertBreak(int type)
{
    if (type != 7)
        fail(5843, QStringLiteral("Only page breaks (type 7) can be inserted."));
    Sel s = selectionOf(m_app);
    Story& st = s.doc->Story();
    const int start = std::min(s.span->start, st.length() - 1);
    st.remove(start, s.span->end);
    const int k = st.insertText(start, QString(QChar(kPageBreak)), s.span.get());
    s.span->start = s.span->end = start + k;
    s.doc->touch();
}

void Selection::InsertAfter(const QString& text)
{
    Sel s = selectionOf(m_app);
    Range(s.doc, s.span).InsertAfter(text);
}

void Selection::InsertBefore(const QString& text)
{
    Sel s = selectionOf(m_app);
    Range(s.doc, s.span).InsertBefore(text);
}

void Selection::Paste()
{
    Sel s = selectionOf(m_app);
    const QString text = clipboard()->text();
    Story& st = s.doc->Story();
    const int start = std::min(s.span->start, st.length() - 1);
    st.remove(start, s.span->end);
    const int k = st.insertText(start, text, s.span.get());
    s.span->start = s.span->end = start + k;
    s.doc->touch();
}

void Selection::Cut()
{
    Sel s = selectionOf(m_app);
    Story& st = s.doc->Story();
    const QString text = st.plainText(s.span->start, s.span->end);
    QClipboard* cb = clipboard();
    cb->clear();
    cb->setText(text);
    st.remove(s.span->start, s.span->end);
    s.span->end = s.span->start;
    s.doc->touch();
}

QString Selection::Text() const
{
    Sel s = selectionOf(m_app);
    return s.doc->Story().plainText(s.span->start, s.span->end);
}

// --- Application -------------------------------------------------------------

Application::Application()
{
    m_activePrinter = QPrinterInfo::defaultPrinterName();
}

Application::~Application()
{
    // The window may be in the middle of its own close event.
    if (m_window)
        m_window->deleteLater();
}

Availability& Availability::real()
{
    static AlwaysAvailable always;
    return always;
}

std::shared_ptr<Application> Application::CreateObject(const QString& className)
{
    if (className.compare(QLatin1String("Word.Application"), Qt::CaseInsensitive) != 0)
        fail(err::CannotCreate, QStringLiteral("ActiveX component can't create object: ") + className);
    if (!Availability::current().canStart())
        fail(err::CannotCreate, QStringLiteral("The word processor cannot be started."));
    std::shared_ptr<Application> app(new Application);
    running().append(app);
    return app;
}

QList<std::shared_ptr<Application>> Application::Running()
{
    return running();
}

void Application::SetWindowState(int state)
{
    m_windowState = state;
    updateWindow();
}

void Application::SetHeight(double points)
{
    if (points > 0)
        m_height = points;
    updateWindow();
}

void Application::SetWidth(double points)
{
    if (points > 0)
        m_width = points;
    updateWindow();
}

void Application::SetVisible(bool visible)
{
    m_visible = visible && !m_quit;
    if (m_visible && !m_window && qobject_cast<QApplication*>(QCoreApplication::instance()))
        m_window = new WordWindow(this);
    updateWindow();
}

QWidget* Application::window() const
{
    return m_window;
}

void Application::updateWindow()
{
    if (!m_window)
        return;
    static_cast<WordWindow*>(m_window.data())->refresh();
    // Points to twips (20 a point) to pixels, to the nearest pixel.
    const QSize size(int(std::lround(m_width * 20 / kTwipsPerPixel)), int(std::lround(m_height * 20 / kTwipsPerPixel)));
    if (m_window->isVisible() == m_visible && size == m_shownSize && m_windowState == m_shownState)
        return;
    m_shownSize = size;
    m_shownState = m_windowState;
    m_window->resize(size);
    if (!m_visible) {
        m_window->hide();
        return;
    }
    switch (m_windowState) {
    case 1: m_window->showMaximized(); break;
    case 2: m_window->showMinimized(); break;
    default: m_window->showNormal(); break;
    }
}

DocumentPtr Application::ActiveDocument() const
{
    auto d = m_active.lock();
    if (!d)
        fail(err::NoDocumentOpen, QStringLiteral("This command is not available because no document is open."));
    return d;
}

void Application::Run(const QString& macroName)
{
    if (macroName.compare(kPdfMacroName, Qt::CaseInsensitive) != 0)
        fail(err::MacroNotFound, QStringLiteral("Unable to run the specified macro: ") + macroName);
    if (m_activePrinter != kPdfPrinterName && !m_activePrinter.startsWith(kPdfPrinterName + QStringLiteral(" on ")))
        fail(err::DistillerMissing,
             QStringLiteral("Could not find Acrobat Distiller: the active printer is ") + m_activePrinter);
    const DocumentPtr doc = ActiveDocument();
    if (QFileInfo(doc->FullName()).isRelative())
        fail(err::CannotSave, QStringLiteral("The document must be saved before it is converted: ") + doc->FullName());
    const QString pdf = PdfPathFor(doc->FullName());
    QString error;
    if (!RenderPdf(doc->Story(), pdf, &error))
        fail(vberr::PathFileAccess,
             QStringLiteral("Path/File access error: ") + pdf + QStringLiteral(" (") + error + QStringLiteral(")"));
}

void Application::Quit()
{
    if (m_quit)
        return;
    m_quit = true;
    // Keeps this object alive to the end of the call when the list held the last owner.
    std::shared_ptr<Application> self;
    for (qsizetype i = 0; i < running().size(); ++i) {
        if (running().at(i).get() == this) {
            self = running().takeAt(i);
            break;
        }
    }
    m_documents.clear();
    m_active.reset();
    m_selectionDoc.reset();
    m_selection.reset();
    m_visible = false;
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
        m_window.clear();
    }
}

void Application::activate(const DocumentPtr& doc)
{
    m_active = doc;
    if (std::find(m_documents.begin(), m_documents.end(), doc) == m_documents.end()) {
        m_documents.push_back(doc);
        documentsChanged();
    }
}

void Application::removeDocument(Document* doc)
{
    auto it =
        std::find_if(m_documents.begin(), m_documents.end(), [doc](const DocumentPtr& d) { return d.get() == doc; });
    if (it == m_documents.end())
        return;
    const DocumentPtr keep = *it;
    m_documents.erase(it);
    if (m_active.lock().get() == doc)
        m_active = m_documents.empty() ? std::weak_ptr<Document>() : m_documents.back();
    if (m_selectionDoc.lock().get() == doc) {
        m_selectionDoc.reset();
        m_selection.reset();
        if (auto a = m_active.lock())
            setSelection(a, 0, 0);
    }
    documentsChanged();
}

void Application::documentsChanged()
{
    if (m_window)
        static_cast<WordWindow*>(m_window.data())->refresh();
}

DocumentPtr Application::selectionDocument() const
{
    return m_selectionDoc.lock();
}

void Application::setSelection(const DocumentPtr& doc, int start, int end)
{
    m_selectionDoc = doc;
    m_selection = doc->Story().track(start, end);
}

} // namespace word
