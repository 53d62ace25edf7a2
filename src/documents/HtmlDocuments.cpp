#include "documents/HtmlDocuments.h"

#include "core/AppState.h"
#include "core/Database.h"
#include "core/ErrorMessages.h"
#include "core/PageTable.h"
#include "core/SharedRoutines.h"
#include "platform/FileSystem.h"
#include "platform/prompts/Prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <cerrno>

namespace {

const QString CRLF = QStringLiteral("\r\n");
constexpr QChar Q = u'"';
// Longest file name the file system takes.
constexpr int kMaxNameBytes = 255;

QString baseName(const QString& path)
{
    return TextAfterLast(path, u'/');
}

// Writes the bytes to the file, replacing it only once they are all
// written (a run that dies half-way leaves the old file); throws the file
// error.
void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        throw VbException(fileErrorFromErrno(errno ? errno : EACCES, path));
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const int e = errno ? errno : ENOSPC;
        f.cancelWriting();
        throw VbException(fileErrorFromErrno(e, path));
    }
    errno = 0;
    if (!f.commit())
        throw VbException(fileErrorFromErrno(errno ? errno : ENOSPC, path));
}

struct StyleTags {
    QString open, close;
};

StyleTags tagsFor(const QString& fontStyle)
{
    if (fontStyle == QLatin1String("Bold"))
        return {QStringLiteral("<strong>"), QStringLiteral("</strong>")};
    if (fontStyle == QLatin1String("Italic"))
        return {QStringLiteral("<em>"), QStringLiteral("</em>")};
    if (fontStyle == QLatin1String("Bold Italic"))
        return {QStringLiteral("<strong><em>"), QStringLiteral("</em></strong>")};
    return {};
}

QString textBlock(const char* comment, const HtmlFontRow& r, const QString& text)
{
    const StyleTags t = tagsFor(r.FontStyle);
    QString s;
    s += QLatin1String(comment) + CRLF;
    s += QStringLiteral("  <tr>") + CRLF;
    s += QStringLiteral("    <td width='2%'>&nbsp;</td>") + CRLF;
    s += QStringLiteral("    <td width='96%'>") + CRLF;
    s += QStringLiteral("     <div align=") + Q + r.Align + Q + QStringLiteral(">") + CRLF;
    s += QStringLiteral("     <font color=") + Q + r.Color + Q + QStringLiteral(" size=") + Q
         + QString::number(r.FontSize) + Q + QStringLiteral("      face=") + Q + r.Font + Q + QStringLiteral(">")
         + CRLF;
    s += t.open + CRLF;
    s += text + CRLF;
    s += t.close + CRLF;
    s += QStringLiteral("     </font>") + CRLF;
    s += QStringLiteral("     </div>") + CRLF;
    s += QStringLiteral("    </td>") + CRLF;
    s += QStringLiteral("    <td width='2%'>&nbsp;</td>") + CRLF;
    s += QStringLiteral("  </tr>") + CRLF;
    return s;
}

QString pictureBlock(const QString& pictureName)
{
    QString name = pictureName;
    name.replace(Q, QStringLiteral("&quot;")); // keeps the attribute closed
    return QStringLiteral("<!------------------- sPicture  ----------------------------->") + CRLF
           + QStringLiteral("<tr><td>&nbsp;</td><td><img src=") + CRLF + Q + name + Q + CRLF
           + QStringLiteral("></td><td>&nbsp;</td></tr>") + CRLF;
}

// The page files of one run: a name given to one page is not given to another.
class PageNamer {
public:
    explicit PageNamer(const QString& indexPath) { m_used.insert(indexPath); }

    // Nullopt when the user cancelled the name prompt.
    std::optional<QString> choose(const PageRecord& page, int32_t c);
    void markUsed(const QString& path) { m_used.insert(path); }

private:
    bool taken(const QString& p) const { return m_used.contains(p) || gFSO.FileExists(p); }
    static bool tooLong(const QString& p) { return QFile::encodeName(baseName(p)).size() > kMaxNameBytes; }
    static bool askOverwrite(const QString& p);
    std::optional<QString> promptName();
    // F, then F + k numbers (pg3A.htm, pg3A0.htm, pg3A01.htm, ...) until one is free.
    std::optional<QString> numbered(QString f, bool freeIfOnlyOnDisk) const;

    QSet<QString> m_used;
};

bool PageNamer::askOverwrite(const QString& p)
{
    return prompts::MsgBox(QStringLiteral("File ") + p + QStringLiteral(" already exists, overwrite it?."),
                           vbYesNo | vbQuestion, QStringLiteral("Overwrite?"))
           == vbYes;
}

std::optional<QString> PageNamer::numbered(QString f, bool freeIfOnlyOnDisk) const
{
    auto busy = [&](const QString& p) { return freeIfOnlyOnDisk ? m_used.contains(p) : taken(p); };
    for (int k = 0; busy(f) && k < 1000; ++k) {
        f = f.chopped(4) + QString::number(k) + QStringLiteral(".htm");
        if (tooLong(f))
            return std::nullopt;
    }
    if (busy(f))
        return std::nullopt;
    return f;
}

std::optional<QString> PageNamer::promptName()
{
    for (;;) {
        std::optional<QString> answer;
        do {
            answer = prompts::InputBox(QStringLiteral("Please enter a unique file name for ")
                                           + QStringLiteral("the new html file:"),
                                       QStringLiteral("New HTML File Name"), QString());
            if (!answer)
                return std::nullopt; // Cancel gives the page up
        } while (answer->trimmed().isEmpty());
        QString f = *answer;
        if (!f.endsWith(QLatin1String(".html")) && !f.endsWith(QLatin1String(".htm")))
            f += QStringLiteral(".htm");
        // Page files lie beside the index page, so its links find them.
        f = gProjectDir + u'/' + baseName(f);
        if (m_used.contains(f) || tooLong(f))
            continue;
        if (!gFSO.FileExists(f) || askOverwrite(f))
            return f;
    }
}

std::optional<QString> PageNamer::choose(const PageRecord& page, int32_t c)
{
    const QString picture = page.ScreenShotFilePath.trimmed();
    if (!picture.isEmpty()) {
        const QString raw = page.ScreenShotFilePath;
        const QString f =
            gProjectDir + u'/' + baseName(raw.chopped(qMin<qsizetype>(3, raw.size())) + QStringLiteral("htm"));
        // Replaces an existing file, but never the file of another page of this run.
        if (auto free = numbered(f, true))
            return free;
        return promptName();
    }
    const QString stored = page.HTMLFilePath.trimmed();
    if (!stored.isEmpty()) {
        const QString f = gProjectDir + u'/' + baseName(page.HTMLFilePath);
        if (!m_used.contains(f) && !tooLong(f) && (!gFSO.FileExists(f) || askOverwrite(f)))
            return f;
        return promptName();
    }
    const QString f = gProjectDir + u'/' + gFileNamePrefix + QString::number(c) + QStringLiteral("A.htm");
    if (!tooLong(f))
        if (auto free = numbered(f, false))
            return free;
    return promptName();
}

} // namespace

namespace html {

QString Escape(const QString& text)
{
    QString v = ReplaceAll(text, QStringLiteral("<"), QStringLiteral("&lt;"));
    v = ReplaceAll(v, QStringLiteral(">"), QStringLiteral("&gt;"));
    return ReplaceAll(v, QStringLiteral("\r"), QStringLiteral("<br>"));
}

QByteArray EncodeLatin1(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t cp : text.toUcs4()) {
        if (cp <= 0xFF)
            out += static_cast<char>(cp);
        else
            out += "&#" + QByteArray::number(static_cast<quint32>(cp)) + ';';
    }
    return out;
}

QString PageText(const QString& title, const QString& subTitle, const QString& pictureName, const QString& summary,
                 const QString& note1, const QString& note2, int32_t layout)
{
    QString s;
    s += QStringLiteral("<html>") + CRLF;
    s += QStringLiteral("<head>") + CRLF;
    s += QStringLiteral("<title>") + title + QStringLiteral("</title>") + CRLF;
    s += QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=iso-8859-1'>") + CRLF;
    s += QStringLiteral("</head>") + CRLF;
    s += QStringLiteral("<body>") + CRLF;
    s += QStringLiteral("<table width='100%' border='0'>") + CRLF;

    const int32_t effective = layout == 0 ? gOption[optPageLayout] : layout;
    const QString picture = pictureName.trimmed().isEmpty() ? QString() : pictureBlock(pictureName);

    s +=
        textBlock("<!---------------------- title line ------------------------------->", gHTMLFont[styleTitle], title);
    if (effective == 1)
        s += picture;
    s += textBlock("<!---------------------- sub title line ------------------------------->", gHTMLFont[styleSubTitle],
                   subTitle);
    if (effective != 1)
        s += picture;
    s += textBlock("<!---------------------- summary line ------------------------------->", gHTMLFont[styleOther],
                   summary);
    s +=
        textBlock("<!---------------------- note1 line ------------------------------->", gHTMLFont[styleNote1], note1);
    s +=
        textBlock("<!---------------------- note2 line ------------------------------->", gHTMLFont[styleNote2], note2);

    s += QStringLiteral("<!---------------------- end of the table ------------------------------->") + CRLF;
    s += QStringLiteral("</table></body></html>");
    return s;
}

QString IndexHead()
{
    static const char* const lines[] = {
        "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN'>",
        "<html>",
        "<head>",
        "<title></title>",
        "<meta http-equiv='Content-Type' content='text/html; charset=iso-8859-1'>",
        "</head>",
        "",
        "<body>",
        "<font size='2' face='Verdana, Arial, Helvetica, sans-serif'>",
        "</font><font face='Verdana, Arial, Helvetica, sans-serif'><table width='85%' border='0' align='left'>",
        "  <tr> ",
        "    <td colspan='2'>&nbsp;</td>",
        "  </tr>",
        "  <tr> ",
        "    <td colspan='2' align='left'><font size='2'><strong>Contents</strong></font></td>",
        "  </tr>",
        "  <tr> ",
        "    <td colspan='2' align='left'><hr size='1' noshade></td>",
    };
    QString s;
    for (const char* l : lines)
        s += QLatin1String(l) + CRLF;
    s += QStringLiteral("  </tr>");
    return s;
}

QString IndexRow(int32_t c, const QString& link, const QString& escapedTitle)
{
    QString href = link;
    href.replace(u'\'', QStringLiteral("&#39;")); // keeps the attribute closed
    const QString n = QString::number(c);
    return QStringLiteral("  <tr> ") + CRLF
           + QStringLiteral("    <td align='left' width='95%'><font size='2'><a href='") + href + QStringLiteral("'>")
           + n + QStringLiteral(". ") + escapedTitle
           + QStringLiteral(" </a></font></td><td width='5%' align='left'><font size='2'> ") + CRLF + n
           + QStringLiteral("</font></td></tr> ") + CRLF;
}

QString IndexFoot()
{
    return QStringLiteral("</table></body></html>") + CRLF;
}

} // namespace html

namespace {

// One page file; the error shown, or none.
VbError writePage(const QString& title, const QString& subTitle, const QString& pictureName, const QString& summary,
                  const QString& note1, const QString& note2, int32_t layout, const QString& filePath)
{
    try {
        writeWholeFile(filePath,
                       html::EncodeLatin1(html::PageText(title, subTitle, pictureName, summary, note1, note2, layout)));
    } catch (const VbException& e) {
        ShowAutomationError(e.error(), QString());
        return e.error();
    }
    return {};
}

} // namespace

void WriteHtmlPage(const QString& title, const QString& subTitle, const QString& pictureName, const QString& summary,
                   const QString& note1, const QString& note2, int32_t layout, const QString& /*pageNumber*/,
                   const QString& filePath)
{
    writePage(title, subTitle, pictureName, summary, note1, note2, layout, filePath);
}

QString GetUniqueFilePath(const QString& folder, const QString& fileName, const QString& purpose)
{
    QString name = fileName;
    for (;;) {
        const QString path = folder + u'/' + name;
        if (!gFSO.FileExists(path))
            return path;
        const int answer =
            prompts::MsgBox(QStringLiteral("File: ") + path + CRLF + QStringLiteral("already exists. Overwrite it?"),
                            vbYesNo, QStringLiteral("File Existing"));
        if (answer == vbYes) {
            // The file stays until its successor is whole; a read-only one
            // is not replaced.
            if (gFSO.IsReadOnly(path))
                throw VbException(vberr::PermissionDenied, QStringLiteral("Permission denied: ") + path);
            return path;
        }
        const auto typed = prompts::InputBox(QStringLiteral("Please enter a new file name for ") + purpose + CRLF
                                                 + QStringLiteral("If you do not want to overwrite this file in this")
                                                 + CRLF + QStringLiteral("directory, provide a name that has not been ")
                                                 + CRLF + QStringLiteral("used in this directory:") + folder + CRLF
                                                 + QStringLiteral("The file name was ") + name,
                                             QStringLiteral("Enter File Name"), QString(), QPoint(100, 100));
        if (!typed || typed->trimmed().isEmpty())
            return QString();
        // The name stays in this folder.
        name = baseName(*typed);
        if (name.trimmed().isEmpty())
            return QString();
    }
}

bool GenerateHTML(const QString& projectName)
{
    const PageTable::PageRows read = PageTable::okPagesForHtml(projectName);
    if (!read.ok) {
        ShowAutomationError(read.error, QString());
        SetDefaultMousePointer();
        return false;
    }
    const QList<PageRecord>& pages = read.pages;
    if (pages.isEmpty()) {
        prompts::MsgBox(QStringLiteral("There are no data or screen shot ") + CRLF
                        + QStringLiteral("for this project. No HTML document created."));
        SetDefaultMousePointer();
        return false;
    }

    QString indexPath;
    // The index replaces the file of its name only once it is complete.
    QSaveFile index;
    try {
        indexPath = GetUniqueFilePath(gProjectDir, QStringLiteral("index.htm"), QStringLiteral("Contents Page"));
        if (indexPath.isEmpty())
            return false;
        gBrowserFile = indexPath;
        index.setFileName(indexPath);
        errno = 0;
        if (!index.open(QIODevice::WriteOnly))
            throw VbException(fileErrorFromErrno(errno ? errno : EACCES, indexPath));
        const QByteArray head = html::EncodeLatin1(html::IndexHead());
        if (index.write(head) != head.size())
            throw VbException(fileErrorFromErrno(errno ? errno : ENOSPC, indexPath));
    } catch (const VbException& e) {
        ShowAutomationError(e.error(), indexPath);
        SetDefaultMousePointer();
        return false;
    }

    PageNamer namer(indexPath);
    QByteArray rows;
    int32_t sinceWrite = 0;
    bool indexOk = true;
    auto flushRows = [&] {
        if (index.write(rows) != rows.size())
            indexOk = false;
        rows.clear();
    };

    int32_t c = 0;
    for (const PageRecord& raw : pages) {
        // A page given up takes no number: the index has no gap.
        const auto f = namer.choose(raw, c + 1);
        if (!f)
            continue; // the user gave this page's file name up
        ++c;
        namer.markUsed(*f);

        SetPageHtmlPath(raw.ID, *f);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

        const QString picturePath = html::Escape(raw.ScreenShotFilePath);
        const QString pictureName = picturePath.isEmpty() ? QString() : baseName(picturePath);
        const QString title = html::Escape(raw.PageTitle);
        const VbError failed = writePage(title, html::Escape(raw.SubTitle), pictureName, html::Escape(raw.PageSummary),
                                         html::Escape(raw.Note1), html::Escape(raw.Note2), raw.Layout, *f);
        if (failed.Number == vberr::DiskFull) {
            // Every later page would fail alike: the run ends, and the index
            // of the last whole run stays.
            index.cancelWriting();
            SetDefaultMousePointer();
            return false;
        }

        const QString link = html::Escape(baseName(*f)).trimmed();
        if (++sinceWrite == 21) {
            flushRows();
            sinceWrite = 1;
        }
        rows += html::EncodeLatin1(html::IndexRow(c, link, title));
    }
    rows += html::EncodeLatin1(html::IndexFoot());
    flushRows();
    if (!indexOk || !index.flush()) {
        index.cancelWriting();
        indexOk = false;
    } else if (!index.commit()) {
        indexOk = false;
    }
    if (!indexOk) {
        ShowAutomationError(fileErrorFromErrno(ENOSPC, indexPath), indexPath);
        SetDefaultMousePointer();
        return false;
    }
    SetDefaultMousePointer();
    return true;
}
