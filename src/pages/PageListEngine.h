#pragma once
// The page list's rows: one fully fetched row set of PageData per search,
// on a connection of its own, with the moves, the deletion and the refresh
// of the list, and a read-only table model the grid shows.

#include "platform/rowset/RowSet.h"

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class PageListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the rows of the set (nullptr: none). Call again after the set's
    // rows changed (refresh, deletion).
    void setRowSet(const platform::RowSet* rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const platform::RowSet* m_rows = nullptr;
};

class PageListEngine {
public:
    // Column captions and widths (twips) of the grid: 0 hides the column,
    // kDefaultWidth keeps the grid's own width.
    static constexpr int kDefaultWidth = -2;
    static QString ColumnCaption(int column, const QString& fieldName);
    static int ColumnWidthTwips(int column, int gridWidthTwips);

    PageListEngine();
    ~PageListEngine();

    // Opens a new row set of the pages of the project and/or the search text
    // ("or" / "and" by andMode; an empty project always combines with "and").
    // Throws VbException; the set shown before stays when the query fails.
    void Search(const QString& project, const QString& searchText, bool andMode);
    // Runs the set's statement again. Throws VbException.
    void Refresh();

    // Moves; each throws VbException on failure. Next and Previous answer
    // true when they stepped past an end and came back to it (the caller
    // beeps).
    void First();
    void Last();
    bool Next();
    bool Previous();
    // Moves to a row of the grid (0-based).
    void MoveToRow(int row);

    // Deletes the current row from the database at once, then moves to the
    // next row, or to the last one when it was the last. Throws.
    void DeleteCurrent();

    // Position, " of ", count, " Record(s)".
    QString StatusText() const;
    // The current row (0-based), -1 when there is none.
    int CurrentRow() const;
    bool IsOpen() const { return m_rows && m_rows->IsOpen(); }

    // The current row's ID column as a number; nullopt when there is no
    // current row or it is not a number.
    std::optional<int32_t> CurrentId() const;
    // The current row's project (column 6), trimmed.
    QString CurrentProject() const;

    platform::RowSet* adoPrimaryRS() const { return m_rows.get(); }
    PageListModel* model() const { return m_model.get(); }

    // Called after every completed move of the row set.
    std::function<void()> onMoveComplete;

private:
    void bind();
    std::unique_ptr<platform::RowSet> m_rows;
    std::unique_ptr<PageListModel> m_model;
};
