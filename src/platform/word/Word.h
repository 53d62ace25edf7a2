#pragma once
// The built-in word processor, driven the way the program drives a word
// processor by automation: an application object with its documents, the
// selection, ranges, inline pictures, saving and opening (RTF), and the
// built-in "Adobe PDF" printer with its macro. Failures throw VbException
// with the numbers callers tell apart: 429 (cannot start), 4198 (file
// missing), 5216 (PDF printer's distiller not available).

#include "base/VbError.h"
#include "platform/MachineService.h"
#include "platform/word/WordStory.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace word {

inline const QString kPdfPrinterName = QStringLiteral("Adobe PDF");
inline const QString kPdfMacroName = QStringLiteral("AdobePDFMaker.AutoExec.ConvertToPDF");

namespace err {
constexpr long CannotCreate = 429;
constexpr long FileMissing = 4198;
constexpr long NoDocumentOpen = 4248;
constexpr long MacroNotFound = 4173;
constexpr long DistillerMissing = 5216;
constexpr long BadCollectionIndex = 5941;
constexpr long NotReadable = 5151;
constexpr long CannotSave = 5152;
} // namespace err

// The PDF path beside a document: its full path up to its last "." + ".pdf";
// a path without "." gets ".pdf" appended.
QString PdfPathFor(const QString& fullName);

class Application;
class Document;
using DocumentPtr = std::shared_ptr<Document>;

class Font;
class InlineShapes;
class ParagraphFormat;

// A part of one document's story that follows its edits.
class Range {
public:
    Range() = default;
    Range(DocumentPtr doc, std::shared_ptr<Span> span);

    int Start() const;
    int End() const;
    QString Text() const;
    DocumentPtr Document() const { return m_doc; }

    void InsertBefore(const QString& text);
    void InsertAfter(const QString& text);
    word::Font Font();
    word::ParagraphFormat ParagraphFormat();
    void SetUnderline(bool on);
    void Select();

    bool isNull() const { return !m_doc; }

private:
    friend class word::Font;
    friend class word::ParagraphFormat;
    friend class word::InlineShapes;
    DocumentPtr m_doc;
    std::shared_ptr<Span> m_span;
};

class Font {
public:
    explicit Font(Range r) : m_r(std::move(r)) {}
    void SetName(const QString& name);
    void SetSize(double points);
    void SetColorIndex(int index);
    void SetBold(bool on);
    void SetItalic(bool on);

private:
    Range m_r;
};

class ParagraphFormat {
public:
    explicit ParagraphFormat(Range r) : m_r(std::move(r)) {}
    void SetAlignment(int alignment);

private:
    Range m_r;
};

class Paragraph {
public:
    explicit Paragraph(word::Range r) : m_r(std::move(r)) {}
    word::Range Range() const { return m_r; }

private:
    word::Range m_r;
};

class Paragraphs {
public:
    explicit Paragraphs(DocumentPtr d) : m_doc(std::move(d)) {}
    // A new paragraph after the last one; its range is the new paragraph.
    Paragraph Add();
    int Count() const;

private:
    DocumentPtr m_doc;
};

class InlineShapes {
public:
    explicit InlineShapes(DocumentPtr d) : m_doc(std::move(d)) {}
    // Embeds the picture file at the anchor range's start, in the anchor's
    // own document (this collection's document when no anchor is given).
    void AddPicture(const QString& fileName, bool linkToFile = false, bool saveWithDocument = true,
                    const Range& anchor = Range());
    int Count() const;

private:
    DocumentPtr m_doc;
};

class Document : public std::enable_shared_from_this<Document> {
public:
    Document(word::Application* app, QString name);

    word::Paragraphs Paragraphs() { return word::Paragraphs(shared_from_this()); }
    word::InlineShapes InlineShapes() { return word::InlineShapes(shared_from_this()); }
    word::Range Content();
    word::Range Range(int start, int end);

    // Writes the document as RTF to the path (atomically); it takes that name.
    void SaveAs(const QString& fileName);
    QString FullName() const;
    QString Name() const;
    bool Saved() const { return m_saved; }

    void Select();
    // Goes through the words with the spelling dialog until the end or Cancel.
    void CheckSpelling();
    // Closes the document (changes are never saved when saveChanges is 0).
    void Close(int saveChanges = 0);

    word::Story& Story() { return m_story; }
    const word::Story& Story() const { return m_story; }
    word::Application* Application() const { return m_app; }
    void touch() { m_saved = false; }

private:
    friend class Documents;
    word::Application* m_app;
    QString m_name; // "DocumentN" until saved
    QString m_path; // full path once saved or opened
    bool m_saved = true;
    word::Story m_story;
};

class Documents {
public:
    explicit Documents(Application* app) : m_app(app) {}
    // A new document from the template (an RTF file) or empty; it becomes active.
    DocumentPtr Add(const QString& templatePath = QString());
    // Opens an RTF document; it becomes active.
    DocumentPtr Open(const QString& fileName, bool confirmConversions = false);
    int Count() const;
    // 1-based, in the order the documents were added or opened.
    DocumentPtr Item(int index) const;
    DocumentPtr operator()(int index) const { return Item(index); }

private:
    Application* m_app;
};

class Selection {
public:
    explicit Selection(Application* app) : m_app(app) {}
    // Type 7 (page break) replaces the selection by a page break.
    void InsertBreak(int type = 7);
    void InsertAfter(const QString& text);
    void InsertBefore(const QString& text);
    // Replaces the selection by the clipboard's text.
    void Paste();
    // Puts the selection's text on the clipboard and removes it.
    void Cut();
    QString Text() const;

private:
    Application* m_app;
};

// Whether the word processor can be started on this machine.
class Availability : public platform::MachineService<Availability> {
public:
    virtual ~Availability() = default;
    virtual bool canStart() = 0;
    static Availability& real(); // always
};

class Application {
public:
    // Starts a new instance for the class "Word.Application" (any letter
    // case); fails with 429 when Availability says it cannot start.
    static std::shared_ptr<Application> CreateObject(const QString& className);
    // The instances that have not quit, oldest first.
    static QList<std::shared_ptr<Application>> Running();

    ~Application();

    int WindowState() const { return m_windowState; }
    void SetWindowState(int state);
    double Height() const { return m_height; }
    void SetHeight(double points);
    double Width() const { return m_width; }
    void SetWidth(double points);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    word::Documents Documents() { return word::Documents(this); }
    word::Selection Selection() { return word::Selection(this); }
    DocumentPtr ActiveDocument() const;

    QString ActivePrinter() const { return m_activePrinter; }
    void SetActivePrinter(const QString& printer) { m_activePrinter = printer; }

    // The macro "AdobePDFMaker.AutoExec.ConvertToPDF": the active document
    // to PDF beside it, when the active printer is "Adobe PDF".
    void Run(const QString& macroName);
    void Quit();

    // Internal bookkeeping of the documents.
    const std::vector<DocumentPtr>& documentList() const { return m_documents; }
    void activate(const DocumentPtr& doc);
    void removeDocument(Document* doc);
    void documentsChanged();
    DocumentPtr selectionDocument() const;
    std::shared_ptr<Span> selectionSpan() const { return m_selection; }
    void setSelection(const DocumentPtr& doc, int start, int end);
    int nextDocumentNumber() { return ++m_documentCounter; }
    QWidget* window() const;

private:
    Application();
    void updateWindow();

    int m_windowState = 0;
    double m_height = 450;
    double m_width = 600;
    bool m_visible = false;
    bool m_quit = false;
    QString m_activePrinter;
    std::vector<DocumentPtr> m_documents;
    std::weak_ptr<Document> m_active;
    std::weak_ptr<Document> m_selectionDoc;
    std::shared_ptr<Span> m_selection;
    int m_documentCounter = 0;
    QPointer<QWidget> m_window;
    QSize m_shownSize;
    int m_shownState = -1;
};

} // namespace word
