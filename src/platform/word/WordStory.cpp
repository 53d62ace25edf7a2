#include "platform/word/WordStory.h"

#include <algorithm>

namespace word {

const unsigned int kColorIndexTable[17] = {
    0x000000, // 0 automatic
    0x000000, // 1 black
    0x0000FF, // 2 blue
    0x00FFFF, // 3 turquoise
    0x00FF00, // 4 bright green
    0xFF00FF, // 5 pink
    0xFF0000, // 6 red
    0xFFFF00, // 7 yellow
    0xFFFFFF, // 8 white
    0x000080, // 9 dark blue
    0x008080, // 10 teal
    0x008000, // 11 green
    0x800080, // 12 violet
    0x800000, // 13 dark red
    0x808000, // 14 dark yellow
    0x808080, // 15 gray 50 %
    0xC0C0C0, // 16 gray 25 %
};

Story::Story()
{
    Cell mark;
    mark.ch = QChar(kParagraphMark);
    m_cells.push_back(mark);
}

std::shared_ptr<Span> Story::track(int start, int end)
{
    auto span = std::make_shared<Span>();
    span->start = std::clamp(start, 0, length());
    span->end = std::clamp(end, span->start, length());
    m_spans.erase(
        std::remove_if(m_spans.begin(), m_spans.end(), [](const std::weak_ptr<Span>& w) { return w.expired(); }),
        m_spans.end());
    m_spans.push_back(span);
    return span;
}

void Story::clampRange(int& from, int& to) const
{
    from = std::clamp(from, 0, length());
    to = std::clamp(to, from, length());
}

void Story::shiftSpans(int pos, int count, const Span* self)
{
    for (const auto& w : m_spans) {
        const auto s = w.lock();
        if (!s || s.get() == self)
            continue;
        const bool startMoves = s->start >= pos;
        if (startMoves)
            s->start += count;
        if (s->end > pos || (s->end == pos && startMoves))
            s->end += count;
    }
}

void Story::insertCells(int pos, std::vector<Cell> cells, const Span* self)
{
    if (cells.empty())
        return;
    pos = std::clamp(pos, 0, length() - 1);
    const int count = int(cells.size());
    m_cells.insert(m_cells.begin() + pos, std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.end()));
    shiftSpans(pos, count, self);
}

int Story::insertText(int pos, const QString& text, const Span* self)
{
    pos = std::clamp(pos, 0, length() - 1);
    return insertText(pos, text, m_cells[size_t(pos)].fmt, self);
}

int Story::insertText(int pos, const QString& text, const CharFormat& fmt, const Span* self)
{
    pos = std::clamp(pos, 0, length() - 1);
    // Paragraph format of the paragraph being split: its mark at or after pos.
    int mark = pos;
    while (m_cells[size_t(mark)].ch != QChar(kParagraphMark))
        ++mark;
    const ParaFormat para = m_cells[size_t(mark)].para;

    std::vector<Cell> cells;
    cells.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        Cell c;
        c.fmt = fmt;
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\r')) {
            c.ch = QChar(kParagraphMark);
            c.para = para;
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                c.lineEnd = LineEnd::CrLf;
                ++i;
            } else {
                c.lineEnd = LineEnd::Cr;
            }
        } else if (ch == QLatin1Char('\n')) {
            c.ch = QChar(kParagraphMark);
            c.para = para;
            c.lineEnd = LineEnd::Lf;
        } else if (ch == QChar(kPictureChar)) {
            continue; // pictures come in through insertPicture only
        } else {
            c.ch = ch;
        }
        cells.push_back(std::move(c));
    }
    const int count = int(cells.size());
    insertCells(pos, std::move(cells), self);
    return count;
}

void Story::appendParagraph()
{
    Cell mark = m_cells.back();
    mark.lineEnd = LineEnd::CrLf;
    m_cells.push_back(std::move(mark));
}

void Story::insertPicture(int pos, Picture picture, const Span* self)
{
    pos = std::clamp(pos, 0, length() - 1);
    Cell c;
    c.ch = QChar(kPictureChar);
    c.fmt = m_cells[size_t(pos)].fmt;
    c.picture = int(pictures.size());
    pictures.push_back(std::move(picture));
    insertCells(pos, {c}, self);
}

void Story::remove(int from, int to)
{
    clampRange(from, to);
    to = std::min(to, length() - 1);
    if (to <= from)
        return;
    const int count = to - from;
    m_cells.erase(m_cells.begin() + from, m_cells.begin() + to);
    for (const auto& w : m_spans) {
        const auto s = w.lock();
        if (!s)
            continue;
        auto fix = [&](int p) { return p <= from ? p : std::max(from, p - count); };
        s->start = fix(s->start);
        s->end = fix(s->end);
    }
}

void Story::replace(int from, int to, const QString& text)
{
    clampRange(from, to);
    const CharFormat fmt = m_cells[size_t(std::min(from, length() - 1))].fmt;
    remove(from, to);
    insertText(from, text, fmt);
}

QString Story::plainText(int from, int to) const
{
    clampRange(from, to);
    to = std::min(to, length() - 1); // the final mark is not text
    QString out;
    out.reserve(to - from);
    for (int i = from; i < to; ++i) {
        const Cell& c = m_cells[size_t(i)];
        if (c.ch == QChar(kParagraphMark)) {
            switch (c.lineEnd) {
            case LineEnd::CrLf: out += QStringLiteral("\r\n"); break;
            case LineEnd::Cr: out += QLatin1Char('\r'); break;
            case LineEnd::Lf: out += QLatin1Char('\n'); break;
            }
        } else if (c.ch == QChar(kPictureChar)) {
            continue;
        } else if (c.ch == QChar(kLineBreak)) {
            out += QLatin1Char('\n');
        } else {
            out += c.ch;
        }
    }
    return out;
}

void Story::setCells(std::vector<Cell> cells)
{
    if (cells.empty() || cells.back().ch != QChar(kParagraphMark)) {
        Cell mark;
        if (!cells.empty())
            mark.fmt = cells.back().fmt;
        mark.ch = QChar(kParagraphMark);
        cells.push_back(mark);
    }
    m_cells = std::move(cells);
    m_spans.clear();
}

} // namespace word
