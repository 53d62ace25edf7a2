#pragma once
// The shot table of a capture: rows 0..n of ten text columns; row 0 and
// column 9 are unused. Row k describes the k-th shot.

#include <QString>
#include <array>
#include <vector>

class ShotTable {
public:
    enum Column {
        colProject = 0,
        colFile = 1,
        colMouseX = 2,
        colMouseY = 3,
        colStatus = 4,
        colShrunk = 5,
        colRightClick = 6,
        colRightX = 7,
        colRightY = 8,
    };
    using Row = std::array<QString, 10>;

    // Resizes to rows 0..lastRow, keeping existing rows.
    void Resize(int lastRow);
    // Drops every row (a capture without shots has none).
    void Clear() { m_rows.clear(); }
    // The last row number; 0 when there are no shot rows.
    int LastRow() const { return m_rows.empty() ? 0 : int(m_rows.size()) - 1; }
    bool HasRow(int row) const { return row >= 1 && row < int(m_rows.size()); }

    QString& at(int row, int col) { return m_rows.at(row).at(col); }
    const QString& at(int row, int col) const { return m_rows.at(row).at(col); }

private:
    std::vector<Row> m_rows;
};
