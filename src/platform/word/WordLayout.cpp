#include "platform/word/WordLayout.h"

#include "base/Twips.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>

namespace word {
namespace {

QTextCharFormat toQt(const CharFormat& f)
{
    QTextCharFormat q;
    q.setFontFamilies({f.name.isEmpty() ? QStringLiteral("Times New Roman") : f.name});
    q.setFontPointSize(f.size > 0 ? f.size : 12);
    q.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    q.setFontItalic(f.italic);
    q.setFontUnderline(f.underline != 0);
    const int ci = (f.colorIndex >= 0 && f.colorIndex <= 16) ? f.colorIndex : 0;
    q.setForeground(QColor(QRgb(0xFF000000u | kColorIndexTable[ci])));
    return q;
}

Qt::Alignment toQt(const ParaFormat& p)
{
    switch (p.alignment) {
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    case 3: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

} // namespace

std::unique_ptr<QTextDocument> ToTextDocument(const Story& story)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    for (size_t i = 0; i < story.pictures.size(); ++i) {
        QImage img = story.pictures[i].image;
        if (img.isNull())
            img.loadFromData(story.pictures[i].png);
        doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic:%1").arg(i)), img);
    }
    QTextCursor cur(doc.get());
    const auto& cells = story.cells();
    const double maxWidthPx = story.page.textWidth() / double(kTwipsPerPixel);
    bool breakBefore = false;
    bool firstBlock = true;
    size_t i = 0;
    while (i < cells.size()) {
        size_t mark = i;
        while (cells[mark].ch != QChar(kParagraphMark))
            ++mark;
        QTextBlockFormat bf;
        bf.setAlignment(toQt(cells[mark].para));
        if (breakBefore)
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        breakBefore = false;
        const QTextCharFormat markFmt = toQt(cells[mark].fmt);
        if (firstBlock) {
            cur.setBlockFormat(bf);
            cur.setBlockCharFormat(markFmt);
            firstBlock = false;
        } else {
            cur.insertBlock(bf, markFmt);
        }
        QString run;
        const CharFormat* runFmt = nullptr;
        auto flush = [&] {
            if (!run.isEmpty() && runFmt)
                cur.insertText(run, toQt(*runFmt));
            run.clear();
        };
        for (size_t j = i; j < mark; ++j) {
            const Cell& c = cells[j];
            if (runFmt && !(c.fmt == *runFmt))
                flush();
            runFmt = &c.fmt;
            if (c.ch == QChar(kPictureChar)) {
                flush();
                if (c.picture >= 0 && size_t(c.picture) < story.pictures.size()) {
                    const Picture& p = story.pictures[size_t(c.picture)];
                    double w = p.widthPx, h = p.heightPx;
                    if (w > maxWidthPx && w > 0) {
                        h = h * maxWidthPx / w;
                        w = maxWidthPx;
                    }
                    QTextImageFormat imf;
                    imf.setName(QStringLiteral("pic:%1").arg(c.picture));
                    imf.setWidth(w);
                    imf.setHeight(h);
                    cur.insertImage(imf);
                }
            } else if (c.ch == QChar(kPageBreak)) {
                flush();
                if (j + 1 < mark) {
                    QTextBlockFormat nb = bf;
                    nb.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    cur.insertBlock(nb, markFmt);
                } else {
                    breakBefore = true;
                }
            } else if (c.ch == QChar(kLineBreak)) {
                run += QChar(QChar::LineSeparator);
            } else {
                run += c.ch;
            }
        }
        flush();
        i = mark + 1;
    }
    return doc;
}

bool RenderPdf(const Story& story, const QString& pdfPath, QString* error)
{
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Pagrex"));
        writer.setTitle(QFileInfo(pdfPath).completeBaseName());
        writer.setResolution(600);
        const PageSetup& pg = story.page;
        const QPageSize size(QSizeF(pg.paperWidth / 20.0, pg.paperHeight / 20.0), QPageSize::Point, QString(),
                             QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(
            size, QPageLayout::Portrait,
            QMarginsF(pg.marginLeft / 20.0, pg.marginTop / 20.0, pg.marginRight / 20.0, pg.marginBottom / 20.0),
            QPageLayout::Point));
        auto doc = ToTextDocument(story);
        doc->documentLayout()->setPaintDevice(&writer);
        doc->setPageSize(QSizeF(writer.width(), writer.height()));
        doc->print(&writer);
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace word
