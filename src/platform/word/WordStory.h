#pragma once
// The text of one document of the built-in word processor: a story of
// characters, each with its character format. A paragraph mark ('\r')
// carries the format of the paragraph it ends; '\f' is a page break and
// U+FFFC an inline picture. The story always ends with a paragraph mark.

#include <QByteArray>
#include <QChar>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace word {

constexpr char16_t kParagraphMark = u'\r';
constexpr char16_t kPageBreak = u'\f';
constexpr char16_t kLineBreak = u'\v';
constexpr char16_t kPictureChar = u'\xFFFC';

// Word's colour index table (wdAuto 0 ... wdGray25 16) as RGB values;
// entry 0 (automatic) is black.
extern const unsigned int kColorIndexTable[17];

struct CharFormat {
    QString name = QStringLiteral("Times New Roman");
    double size = 12;   // points
    int colorIndex = 0; // 0 = automatic
    bool bold = false;
    bool italic = false;
    int underline = 0; // 0 none, 1 single
    bool operator==(const CharFormat&) const = default;
};

struct ParaFormat {
    int alignment = 0; // 0 left, 1 centre, 2 right, 3 justified
    bool operator==(const ParaFormat&) const = default;
};

// An embedded picture: PNG data and its size in pixels.
struct Picture {
    QByteArray png;
    int widthPx = 0;
    int heightPx = 0;
    QImage image; // the decoded picture, when at hand
};

struct PageSetup {
    int paperWidth = 12240; // twips (US Letter)
    int paperHeight = 15840;
    int marginLeft = 1440;
    int marginRight = 1440;
    int marginTop = 1440;
    int marginBottom = 1440;
    int textWidth() const { return paperWidth - marginLeft - marginRight; }
    int textHeight() const { return paperHeight - marginTop - marginBottom; }
};

// How a paragraph mark came in as text, so plain text goes out the same way.
enum class LineEnd : unsigned char { CrLf, Cr, Lf };

struct Cell {
    QChar ch;
    CharFormat fmt;
    ParaFormat para;  // paragraph marks only
    int picture = -1; // index into Story::pictures for kPictureChar
    LineEnd lineEnd = LineEnd::CrLf;
};

// A start/end pair that follows the story's edits.
struct Span {
    int start = 0;
    int end = 0;
};

class Story {
public:
    Story();

    int length() const { return int(m_cells.size()); }
    const Cell& at(int i) const { return m_cells.at(size_t(i)); }
    const std::vector<Cell>& cells() const { return m_cells; }

    // A span that moves with later edits (held as long as the caller keeps it).
    std::shared_ptr<Span> track(int start, int end);

    // Inserts text at pos (never behind the final paragraph mark). CR LF, CR
    // and LF become paragraph marks. Returns the number of cells inserted.
    // The text takes the character format of the cell at pos; new paragraph
    // marks take the paragraph format of the paragraph they split. The span
    // `self` (if given) is not moved by this edit; the caller sets it.
    int insertText(int pos, const QString& text, const Span* self = nullptr);
    int insertText(int pos, const QString& text, const CharFormat& fmt, const Span* self = nullptr);
    // Appends an empty paragraph after the final one (a copy of its mark).
    void appendParagraph();
    // Inserts one picture character at pos.
    void insertPicture(int pos, Picture picture, const Span* self = nullptr);
    // Removes [from, to), never the final paragraph mark.
    void remove(int from, int to);

    // Character formats of [from, to); paragraph formats of every paragraph
    // that [from, to) touches.
    template <typename F>
    void forChars(int from, int to, F f)
    {
        clampRange(from, to);
        for (int i = from; i < to; ++i)
            f(m_cells[size_t(i)].fmt);
    }
    template <typename F>
    void forParagraphs(int from, int to, F f)
    {
        clampRange(from, to);
        int i = from;
        while (i < length()) {
            int mark = i;
            while (m_cells[size_t(mark)].ch != QChar(kParagraphMark))
                ++mark;
            f(m_cells[size_t(mark)].para);
            i = mark + 1;
            if (i >= to)
                break;
        }
    }

    // Plain text of [from, to): paragraph marks as they came in (CR LF by
    // default), page breaks as form feeds, pictures left out. The final
    // paragraph mark is left out.
    QString plainText(int from, int to) const;
    QString plainText() const { return plainText(0, length()); }

    // Replaces [from, to) by text in the format of the cell at from.
    void replace(int from, int to, const QString& text);

    std::vector<Picture> pictures;
    PageSetup page;

    // Replaces the whole story (readers build it this way); a final
    // paragraph mark is added when the cells do not end with one.
    void setCells(std::vector<Cell> cells);

private:
    void clampRange(int& from, int& to) const;
    void shiftSpans(int pos, int count, const Span* self);
    void insertCells(int pos, std::vector<Cell> cells, const Span* self);

    std::vector<Cell> m_cells;
    std::vector<std::weak_ptr<Span>> m_spans;
};

} // namespace word
