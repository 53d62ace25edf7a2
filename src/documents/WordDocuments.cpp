#include "documents/WordDocuments.h"

#include "core/AppState.h"
#include "core/ErrorMessages.h"
#include "core/PageTable.h"
#include "core/SharedRoutines.h"
#include "documents/PdfConversion.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "platform/prompts/Prompts.h"
#include "platform/word/Word.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

// A new paragraph at the end of the document, as a range.
word::Range NewParagraph(const word::DocumentPtr& doc)
{
    return doc->Paragraphs().Add().Range();
}

void FormatWithRow(word::Range& r, int row)
{
    const WordFontRow& R = gWordFont[size_t(row)];
    r.Font().SetName(R.Font);
    r.Font().SetSize(R.FontSize);
    r.Font().SetColorIndex(gWordColor[size_t(row)]);
    r.Font().SetBold(R.FontBold == 1);
    r.Font().SetItalic(R.FontItalic == 1);
    r.SetUnderline(R.Underline == 1);
    r.ParagraphFormat().SetAlignment(R.Align);
}

// Pictures go through Documents(1), anchored in the current document.
void AddInlinePicture(word::Application& W, const QString& file, const word::Range& anchor)
{
    W.Documents()(1)->InlineShapes().AddPicture(file, false, true, anchor);
}

struct WordPage {
    QString title, subTitle, picture, body, note1, note2;
    int layout = 0;
};

WordPage TrimmedPage(const PageRecord& p)
{
    WordPage w;
    w.title = p.PageTitle.trimmed();
    w.subTitle = p.SubTitle.trimmed();
    w.picture = p.ScreenShotFilePath.trimmed();
    w.body = p.PageSummary.trimmed();
    w.note1 = p.Note1.trimmed();
    w.note2 = p.Note2.trimmed();
    w.layout = p.Layout;
    return w;
}

void GiveEmptyFontsDefaults()
{
    for (int r = 0; r < 5; ++r) {
        if (gWordFont[size_t(r)].Font.isEmpty())
            gWordFont[size_t(r)].Font = r == styleTitle ? QStringLiteral("Times New Roman") : QStringLiteral("Arial");
    }
}

void WritePage(word::Application& W, const word::DocumentPtr& doc, const WordPage& page, const QString& lineBmp)
{
    const int layout = page.layout == 0 ? gOption[optPageLayout] : page.layout;
    const bool pictureExists = !page.picture.isEmpty() && gFSO.FileExists(page.picture);
    if (layout == 1) {
        word::Range r = NewParagraph(doc);
        r.InsertBefore(page.title + QStringLiteral("\r\n"));
        FormatWithRow(r, styleTitle);
        if (pictureExists)
            AddInlinePicture(W, page.picture, NewParagraph(doc));
        r = NewParagraph(doc);
        r.InsertBefore(page.subTitle);
        FormatWithRow(r, styleSubTitle);
    } else {
        word::Range r = NewParagraph(doc);
        r.InsertBefore(page.title);
        FormatWithRow(r, styleTitle);
        if (gFSO.FileExists(lineBmp)) {
            word::Range sep = NewParagraph(doc);
            AddInlinePicture(W, lineBmp, sep);
            sep.InsertAfter(QStringLiteral("\r\n"));
        }
        r = NewParagraph(doc);
        r.InsertBefore(page.subTitle + QStringLiteral("\r\n"));
        FormatWithRow(r, styleSubTitle);
        if (pictureExists)
            AddInlinePicture(W, page.picture, NewParagraph(doc));
    }
    word::Range body = NewParagraph(doc);
    body.InsertBefore(QStringLiteral("\r\n") + page.body);
    FormatWithRow(body, styleOther);

    word::Range n1 = NewParagraph(doc);
    n1.InsertBefore(QStringLiteral("\r\n") + page.note1);
    FormatWithRow(n1, styleNote1);
    word::Range n2 = NewParagraph(doc);
    n2.InsertBefore(QStringLiteral("\r\n") + page.note2);
    FormatWithRow(n2, styleNote2);
}

void SaveAndConvert(word::Application& W, const word::DocumentPtr& doc, const QString& path)
{
    doc->SaveAs(path);
    if (gAutoConvertWord2PDF == 1)
        ConvertWordToPdf(W, doc);
}

} // namespace

bool GenerateWord(const QString& projectName)
{
    const PageTable::PageRows rows = PageTable::okPagesForWord(projectName);
    if (!rows.ok && rows.error.Number != 0) {
        ShowAutomationError(rows.error, QString());
        return false;
    }
    if (rows.pages.isEmpty()) {
        prompts::MsgBox(QStringLiteral("There is no data or screen shot ") + QStringLiteral("\r\n")
                        + QStringLiteral("for this project. No HTML document created."));
        SetDefaultMousePointer();
        return false;
    }

    const QString folder = platform::programFolder();
    const QString dotFile = folder + QStringLiteral("/Pagrex.dot");
    const QString lineBmp = folder + QStringLiteral("/line.bmp");
    const bool oneDocument = gOneWordDocAllPages;
    try {
        std::shared_ptr<word::Application> app = word::Application::CreateObject(QStringLiteral("word.application"));
        word::Application& W = *app;
        W.SetWindowState(0);
        W.SetHeight(450);
        W.SetWidth(600);
        W.SetVisible(true);

        word::DocumentPtr doc = W.Documents().Add(dotFile);
        word::Range r = NewParagraph(doc);
        r.InsertBefore(QStringLiteral("Contents"));
        r.Font().SetName(QStringLiteral("Georgia"));
        r.Font().SetSize(15);
        r.Font().SetColorIndex(1);
        if (gFSO.FileExists(lineBmp))
            AddInlinePicture(W, lineBmp, NewParagraph(doc));
        int c = 1;
        for (const PageRecord& p : rows.pages) {
            r = NewParagraph(doc);
            r.InsertBefore(QStringLiteral("\r\n") + QString::number(c) + QStringLiteral(". ") + p.PageTitle.trimmed());
            r.Font().SetName(QStringLiteral("Arial"));
            r.Font().SetSize(10);
            ++c;
        }
        if (!oneDocument)
            SaveAndConvert(W, doc, gProjectDir + QStringLiteral("/contents.doc"));

        int k = 1;
        for (const PageRecord& rec : rows.pages) {
            if (oneDocument) {
                word::Range br = NewParagraph(doc);
                br.Select();
                W.Selection().InsertBreak(7);
                W.Selection().InsertAfter(QStringLiteral("\r\n"));
            } else {
                doc = W.Documents().Add(dotFile);
            }
            const WordPage page = TrimmedPage(rec);
            GiveEmptyFontsDefaults();
            QCoreApplication::processEvents();
            WritePage(W, doc, page, lineBmp);
            if (!oneDocument) {
                SaveAndConvert(W, doc,
                               gProjectDir + QLatin1Char('/') + gProjectName + QString::number(k)
                                   + QStringLiteral(".doc"));
                ++k;
            }
        }
        if (oneDocument)
            SaveAndConvert(W, doc, gProjectDir + QLatin1Char('/') + gProjectName + QStringLiteral(".doc"));
    } catch (const VbException& e) {
        ShowAutomationError(e.error(), QString());
        return false;
    } catch (const std::exception& e) {
        ShowAutomationError(VbError{51, QString::fromLocal8Bit(e.what())}, QString());
        return false;
    }
    SetDefaultMousePointer();
    return true;
}

bool OpenInWord(const QString& filePath)
{
    static const AutomationTexts kOpenTexts = [] {
        AutomationTexts t;
        t.otherTitle = QStringLiteral("Module1.Pagrex");
        return t;
    }();
    try {
        auto app = word::Application::CreateObject(QStringLiteral("word.application"));
        app->SetVisible(true);
        app->Documents().Open(filePath);
    } catch (const VbException& e) {
        ShowAutomationError(e.error(), filePath, kOpenTexts);
    } catch (const std::exception& e) {
        ShowAutomationError(VbError{51, QString::fromLocal8Bit(e.what())}, filePath, kOpenTexts);
    }
    return false;
}
