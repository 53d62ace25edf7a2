#include "platform/word/Rtf.h"

#include "base/Twips.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <cctype>
#include <cmath>
#include <vector>

namespace word {
namespace {

QByteArray fontFamilyWord(const QString& name)
{
    static const QStringList roman = {QStringLiteral("Times New Roman"), QStringLiteral("Georgia"),
                                      QStringLiteral("Garamond"), QStringLiteral("Book Antiqua")};
    static const QStringList swiss = {QStringLiteral("Arial"), QStringLiteral("Verdana"), QStringLiteral("Tahoma"),
                                      QStringLiteral("Helvetica")};
    if (roman.contains(name, Qt::CaseInsensitive))
        return "\\froman";
    if (swiss.contains(name, Qt::CaseInsensitive))
        return "\\fswiss";
    if (name.contains(QLatin1String("Courier"), Qt::CaseInsensitive))
        return "\\fmodern";
    return "\\fnil";
}

void appendEscaped(QByteArray& out, const QString& text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == kLineBreak) {
            out += "\\line ";
        } else if (u == kPageBreak) {
            out += "\\page ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u";
            out += QByteArray::number(int(int16_t(u)));
            out += '?';
        }
    }
}

struct Writer {
    const Story& story;
    QStringList fonts;
    QByteArray out;

    int fontIndex(const QString& name)
    {
        // A ';' would end the font table entry early.
        QString n = name.isEmpty() ? QStringLiteral("Times New Roman") : name;
        n.replace(QLatin1Char(';'), QLatin1Char(' '));
        int i = int(fonts.indexOf(n));
        if (i < 0) {
            fonts << n;
            i = int(fonts.size()) - 1;
        }
        return i;
    }

    QByteArray formatCodes(const CharFormat& f)
    {
        QByteArray c = "\\f" + QByteArray::number(fontIndex(f.name));
        c += "\\fs" + QByteArray::number(int(std::lround(f.size * 2)));
        const int ci = (f.colorIndex >= 0 && f.colorIndex <= 16) ? f.colorIndex : 0;
        c += "\\cf" + QByteArray::number(ci);
        if (f.bold)
            c += "\\b";
        if (f.italic)
            c += "\\i";
        if (f.underline)
            c += "\\ul";
        return c;
    }

    static QByteArray alignCode(const ParaFormat& p)
    {
        switch (p.alignment) {
        case 1: return "\\qc";
        case 2: return "\\qr";
        case 3: return "\\qj";
        default: return "\\ql";
        }
    }

    QByteArray pictureGroup(const Picture& pic)
    {
        int wGoal = PixelsToTwips(pic.widthPx);
        int hGoal = PixelsToTwips(pic.heightPx);
        const int maxW = story.page.textWidth();
        if (wGoal > maxW && wGoal > 0) {
            hGoal = int(std::lround(double(hGoal) * maxW / wGoal));
            wGoal = maxW;
        }
        QByteArray g = "{\\pict\\pngblip\\picw" + QByteArray::number(pic.widthPx) + "\\pich"
                       + QByteArray::number(pic.heightPx) + "\\picwgoal" + QByteArray::number(wGoal) + "\\pichgoal"
                       + QByteArray::number(hGoal) + "\r\n";
        const QByteArray hex = pic.png.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128) {
            g += hex.mid(i, 128);
            g += "\r\n";
        }
        g += "}";
        return g;
    }

    QByteArray body()
    {
        QByteArray b;
        const auto& cells = story.cells();
        size_t i = 0;
        while (i < cells.size()) {
            size_t mark = i;
            while (cells[mark].ch != QChar(kParagraphMark))
                ++mark;
            const Cell& m = cells[mark];
            b += "\\pard\\plain" + alignCode(m.para) + formatCodes(m.fmt) + " ";
            size_t j = i;
            while (j < mark) {
                const CharFormat& f = cells[j].fmt;
                b += "{" + formatCodes(f) + " ";
                QString run;
                while (j < mark && cells[j].fmt == f) {
                    if (cells[j].ch == QChar(kPictureChar)) {
                        appendEscaped(b, run);
                        run.clear();
                        if (cells[j].picture >= 0 && size_t(cells[j].picture) < story.pictures.size())
                            b += pictureGroup(story.pictures[size_t(cells[j].picture)]);
                    } else {
                        run += cells[j].ch;
                    }
                    ++j;
                }
                appendEscaped(b, run);
                b += "}";
            }
            if (mark + 1 < cells.size())
                b += "\\par\r\n";
            else
                b += "\r\n";
            i = mark + 1;
        }
        return b;
    }
};

// The upper half of Windows-1252; other bytes map like Latin-1.
QChar fromCp1252(unsigned char c)
{
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (c >= 0x80 && c < 0xA0)
        return QChar(high[c - 0x80]);
    return QChar(char16_t(c));
}

enum class Dest { Normal, FontTable, ColorTable, Pict, Skip };

struct State {
    CharFormat fmt;
    ParaFormat para;
    int uc = 1;
    Dest dest = Dest::Normal;
};

struct Reader {
    explicit Reader(const QByteArray& data) : d(data) {}
    const QByteArray& d;
    qsizetype p = 0;
    std::vector<State> stack;
    State st;
    std::vector<Cell> cells;
    std::vector<Picture> pictures;
    PageSetup page;
    QHash<int, QString> fontNames;
    int defaultFont = 0;
    int currentFontDef = 0;
    QString fontNameBuf;
    std::vector<int> colorMap; // RTF colour number -> Word colour index
    int red = 0, green = 0, blue = 0;
    bool colorSet = false;
    QByteArray pictHex;
    QByteArray pictKind;
    int skipChars = 0;
    // A \sect seen; its page break goes in before the next content unless
    // the section turns out to be continuous (\sbknone).
    bool sectionBreakPending = false;

    CharFormat plainFormat() const
    {
        CharFormat f;
        f.name = fontNames.value(defaultFont, QStringLiteral("Times New Roman"));
        return f;
    }

    void addChar(QChar ch)
    {
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        switch (st.dest) {
        case Dest::FontTable:
            if (ch == QLatin1Char(';')) {
                fontNames.insert(currentFontDef, fontNameBuf.trimmed());
                fontNameBuf.clear();
            } else {
                fontNameBuf += ch;
            }
            return;
        case Dest::ColorTable:
            if (ch == QLatin1Char(';')) {
                int index = 0;
                if (colorSet) {
                    const unsigned rgb = unsigned(red << 16 | green << 8 | blue);
                    index = 0;
                    for (int k = 1; k <= 16; ++k)
                        if (kColorIndexTable[k] == rgb) {
                            index = k;
                            break;
                        }
                }
                colorMap.push_back(index);
                red = green = blue = 0;
                colorSet = false;
            }
            return;
        case Dest::Pict:
            if (std::isxdigit(static_cast<unsigned char>(ch.toLatin1())))
                pictHex += ch.toLatin1();
            return;
        case Dest::Skip: return;
        case Dest::Normal: break;
        }
        takePendingSectionBreak();
        Cell c;
        c.ch = ch;
        c.fmt = st.fmt;
        cells.push_back(std::move(c));
    }

    // A page break before what follows; none at the very start and never
    // two in a row.
    void pageBreakBefore()
    {
        if (cells.empty() || cells.back().ch == QChar(kPageBreak))
            return;
        Cell c;
        c.ch = QChar(kPageBreak);
        c.fmt = st.fmt;
        cells.push_back(std::move(c));
    }

    void takePendingSectionBreak()
    {
        if (!sectionBreakPending)
            return;
        sectionBreakPending = false;
        pageBreakBefore();
    }

    void addMark()
    {
        takePendingSectionBreak();
        Cell c;
        c.ch = QChar(kParagraphMark);
        c.fmt = st.fmt;
        c.para = st.para;
        cells.push_back(std::move(c));
    }

    void endPict()
    {
        const QByteArray bytes = QByteArray::fromHex(pictHex);
        QImage img;
        if (pictKind == "pngblip" || pictKind == "jpegblip")
            img.loadFromData(bytes);
        if (!img.isNull()) {
            Picture pic;
            pic.widthPx = img.width();
            pic.heightPx = img.height();
            if (pictKind == "pngblip") {
                pic.png = bytes;
            } else {
                QBuffer buf(&pic.png);
                buf.open(QIODevice::WriteOnly);
                img.save(&buf, "PNG");
            }
            takePendingSectionBreak();
            Cell c;
            c.ch = QChar(kPictureChar);
            c.fmt = stack.empty() ? st.fmt : stack.back().fmt;
            c.picture = int(pictures.size());
            pictures.push_back(std::move(pic));
            cells.push_back(std::move(c));
        }
        pictHex.clear();
        pictKind.clear();
    }

    void controlWord(const QByteArray& w, bool hasParam, int param)
    {
        if (st.dest == Dest::Skip)
            return;
        if (st.dest == Dest::FontTable) {
            if (w == "f")
                currentFontDef = param;
            return;
        }
        if (st.dest == Dest::ColorTable) {
            if (w == "red") {
                red = param;
                colorSet = true;
            } else if (w == "green") {
                green = param;
                colorSet = true;
            } else if (w == "blue") {
                blue = param;
                colorSet = true;
            }
            return;
        }
        if (st.dest == Dest::Pict) {
            if (w == "pngblip" || w == "jpegblip" || w == "dibitmap" || w == "wmetafile" || w == "emfblip")
                pictKind = w;
            return;
        }
        if (w == "fonttbl")
            st.dest = Dest::FontTable;
        else if (w == "colortbl")
            st.dest = Dest::ColorTable;
        else if (w == "pict") {
            st.dest = Dest::Pict;
            pictHex.clear();
            pictKind.clear();
        } else if (w == "stylesheet" || w == "info" || w == "header" || w == "footer" || w == "headerl"
                   || w == "headerr" || w == "footerl" || w == "footerr" || w == "nonshppict" || w == "footnote"
                   || w == "object" || w == "fldinst" || w == "listtable" || w == "listoverridetable"
                   || w == "themedata" || w == "latentstyles")
            st.dest = Dest::Skip;
        else if (w == "deff")
            defaultFont = param;
        else if (w == "par")
            addMark();
        else if (w == "page")
            addChar(QChar(kPageBreak));
        else if (w == "pagebb")
            pageBreakBefore();
        else if (w == "sect") {
            // The section's last paragraph ends with it.
            if (!cells.empty() && cells.back().ch != QChar(kParagraphMark))
                addMark();
            sectionBreakPending = true;
        } else if (w == "sbknone" || w == "sbkcol")
            sectionBreakPending = false;
        else if (w == "line")
            addChar(QChar(kLineBreak));
        else if (w == "tab")
            addChar(QLatin1Char('\t'));
        else if (w == "pard")
            st.para = ParaFormat{};
        else if (w == "plain")
            st.fmt = plainFormat();
        else if (w == "ql")
            st.para.alignment = 0;
        else if (w == "qc")
            st.para.alignment = 1;
        else if (w == "qr")
            st.para.alignment = 2;
        else if (w == "qj")
            st.para.alignment = 3;
        else if (w == "f")
            st.fmt.name = fontNames.value(param, st.fmt.name);
        else if (w == "fs") {
            if (hasParam && param > 0)
                st.fmt.size = param / 2.0;
        } else if (w == "cf")
            st.fmt.colorIndex = (param >= 0 && size_t(param) < colorMap.size()) ? colorMap[size_t(param)] : 0;
        else if (w == "b")
            st.fmt.bold = !hasParam || param != 0;
        else if (w == "i")
            st.fmt.italic = !hasParam || param != 0;
        else if (w == "ul")
            st.fmt.underline = (!hasParam || param != 0) ? 1 : 0;
        else if (w == "ulnone")
            st.fmt.underline = 0;
        else if (w == "uc")
            st.uc = std::max(0, param);
        else if (w == "u") {
            addChar(QChar(char16_t(param < 0 ? param + 65536 : param)));
            skipChars = st.uc;
        } else if (w == "paperw")
            page.paperWidth = param;
        else if (w == "paperh")
            page.paperHeight = param;
        else if (w == "margl")
            page.marginLeft = param;
        else if (w == "margr")
            page.marginRight = param;
        else if (w == "margt")
            page.marginTop = param;
        else if (w == "margb")
            page.marginBottom = param;
    }

    bool run()
    {
        bool starDest = false;
        while (p < d.size()) {
            const char c = d.at(p);
            if (c == '{') {
                stack.push_back(st);
                ++p;
                skipChars = 0;
            } else if (c == '}') {
                const Dest ending = st.dest;
                if (ending == Dest::FontTable && !fontNameBuf.trimmed().isEmpty()) {
                    fontNames.insert(currentFontDef, fontNameBuf.trimmed());
                    fontNameBuf.clear();
                }
                // The outermost group ends the document; its state is the final mark's.
                if (stack.size() <= 1)
                    return true;
                const bool pictEnds = ending == Dest::Pict && stack.back().dest != Dest::Pict;
                st = stack.back();
                stack.pop_back();
                if (pictEnds)
                    endPict();
                ++p;
                if (stack.empty())
                    return true;
            } else if (c == '\\') {
                ++p;
                if (p >= d.size())
                    break;
                const char n = d.at(p);
                if (std::isalpha(static_cast<unsigned char>(n))) {
                    qsizetype s = p;
                    while (p < d.size() && std::isalpha(static_cast<unsigned char>(d.at(p))))
                        ++p;
                    const QByteArray word = d.mid(s, p - s);
                    bool hasParam = false;
                    int param = 0;
                    qsizetype ps = p;
                    if (p < d.size() && (d.at(p) == '-' || std::isdigit(static_cast<unsigned char>(d.at(p))))) {
                        ++p;
                        while (p < d.size() && std::isdigit(static_cast<unsigned char>(d.at(p))))
                            ++p;
                        param = d.mid(ps, p - ps).toInt(&hasParam);
                    }
                    if (p < d.size() && d.at(p) == ' ')
                        ++p;
                    if (starDest) {
                        starDest = false;
                        const bool known = word == "shppict";
                        if (!known) {
                            st.dest = Dest::Skip;
                            continue;
                        }
                    }
                    if (skipChars > 0 && word != "par") {
                        --skipChars;
                        continue;
                    }
                    controlWord(word, hasParam, param);
                } else if (n == '\'') {
                    bool ok = false;
                    const int v = d.mid(p + 1, 2).toInt(&ok, 16);
                    p += 3;
                    if (ok)
                        addChar(fromCp1252(static_cast<unsigned char>(v)));
                } else if (n == '*') {
                    starDest = true;
                    ++p;
                } else if (n == '~') {
                    addChar(QChar(0x00A0));
                    ++p;
                } else if (n == '\r' || n == '\n') {
                    addMark();
                    ++p;
                } else {
                    addChar(QChar(char16_t(static_cast<unsigned char>(n))));
                    ++p;
                }
            } else if (c == '\r' || c == '\n') {
                ++p;
            } else {
                // UTF-8 is not RTF's own, but take such bytes as text rather than lose them.
                const unsigned char u = static_cast<unsigned char>(c);
                if (u < 0x80) {
                    addChar(QChar(char16_t(u)));
                    ++p;
                } else {
                    qsizetype e = p;
                    while (e < d.size() && static_cast<unsigned char>(d.at(e)) >= 0x80)
                        ++e;
                    for (const QChar ch : QString::fromUtf8(d.mid(p, e - p)))
                        addChar(ch);
                    p = e;
                }
            }
        }
        return true;
    }
};

} // namespace

QByteArray WriteRtf(const Story& story)
{
    Writer w{story, {}, {}};
    // The default font: that of the final paragraph mark.
    w.fontIndex(story.at(story.length() - 1).fmt.name);
    const QByteArray body = w.body();

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\r\n{\\fonttbl";
    for (int i = 0; i < w.fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + fontFamilyWord(w.fonts[i]) + "\\fcharset0 ";
        QByteArray name;
        appendEscaped(name, w.fonts[i]);
        out += name + ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (int k = 1; k <= 16; ++k) {
        const unsigned rgb = kColorIndexTable[k];
        out += "\\red" + QByteArray::number((rgb >> 16) & 0xFF) + "\\green" + QByteArray::number((rgb >> 8) & 0xFF)
               + "\\blue" + QByteArray::number(rgb & 0xFF) + ";";
    }
    out += "}\r\n{\\*\\generator Pagrex;}\r\n";
    const PageSetup& pg = story.page;
    out += "\\paperw" + QByteArray::number(pg.paperWidth) + "\\paperh" + QByteArray::number(pg.paperHeight) + "\\margl"
           + QByteArray::number(pg.marginLeft) + "\\margr" + QByteArray::number(pg.marginRight) + "\\margt"
           + QByteArray::number(pg.marginTop) + "\\margb" + QByteArray::number(pg.marginBottom) + "\r\n\\sectd\r\n";
    out += body;
    out += "}\r\n";
    return out;
}

std::optional<Story> ReadRtf(const QByteArray& data)
{
    qsizetype start = 0;
    while (start < data.size() && std::isspace(static_cast<unsigned char>(data.at(start))))
        ++start;
    if (data.mid(start, 5) != "{\\rtf")
        return std::nullopt;
    Reader r{data};
    r.p = start;
    r.run();
    const State end = r.st;
    Story story;
    std::vector<Cell> cells = std::move(r.cells);
    Cell mark;
    mark.ch = QChar(kParagraphMark);
    mark.fmt = end.fmt;
    mark.para = end.para;
    cells.push_back(mark);
    story.setCells(std::move(cells));
    story.pictures = std::move(r.pictures);
    // Page values that cannot make a page fall back to the default page.
    const PageSetup& pg = r.page;
    const bool usable = pg.paperWidth >= 1440 && pg.paperWidth <= 31680 && pg.paperHeight >= 1440
                        && pg.paperHeight <= 31680 && pg.marginLeft >= 0 && pg.marginRight >= 0 && pg.marginTop >= 0
                        && pg.marginBottom >= 0 && pg.textWidth() >= 720 && pg.textHeight() >= 720;
    story.page = usable ? pg : PageSetup{};
    return story;
}

} // namespace word
