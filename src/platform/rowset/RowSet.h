#pragma once
// A fully fetched, client-side row set over one table of the page database.
// Rows are read once into memory; edits stay pending until they are written.
// Writing uses optimistic locking: an update touches only the changed columns
// and only while each of them still holds the value that was read, so a row
// changed by another writer meanwhile is not overwritten and the write fails.
// Moving off a row with a pending change writes that row first.

#include "base/VbError.h"
#include "platform/sql/SqlConnection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>

namespace platform {

class RowSet {
public:
    // Special positions, as the row set reports them.
    static constexpr long adPosUnknown = -1;
    static constexpr long adPosBOF = -2;
    static constexpr long adPosEOF = -3;

    // Error numbers of failing row-set operations.
    static constexpr long errNoCurrentRow = 3021;
    static constexpr long errWriteConflict = -2147217864;
    static constexpr long errProvider = -2147467259;

    enum class EditMode { None, InProgress, Add };

    RowSet();
    ~RowSet();
    RowSet(const RowSet&) = delete;
    RowSet& operator=(const RowSet&) = delete;

    // Opens a connection on "Data Source=<file>" that lives as long as the row
    // set, and fetches every row of the query. keyColumn names the column that
    // identifies a row of table for writing. Throws VbException.
    void Open(const QString& connectString, const QString& table, const QString& keyColumn, const QString& sql,
              const QVariantList& params = {});
    // Re-runs the opening query; pending changes are dropped. Throws.
    void Requery();
    void Close();
    bool IsOpen() const;

    const QStringList& Fields() const { return m_columns; }
    int RecordCount() const { return int(m_rows.size()); }
    long AbsolutePosition() const;
    bool BOF() const;
    bool EOF_() const;
    bool HasCurrentRow() const;
    EditMode editMode() const;

    // Moves. Each first writes a pending change of the current row (throws
    // when that write fails; the position then stays). A move past the end
    // lands on BOF or EOF; a move starting there throws errNoCurrentRow.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // The current row's value of a column (its pending value when edited).
    QVariant Value(const QString& column) const;
    // A value of any row (0-based row and column), for grids; QVariant()
    // outside the set.
    QVariant ValueAt(int row, int column) const;
    // Moves to a position from 1 (writing a pending change first); a
    // position outside 1..RecordCount throws errNoCurrentRow.
    void SetAbsolutePosition(long position);
    // The value as read from the database (QVariant() for a new row).
    QVariant OriginalValue(const QString& column) const;
    // Changes a column of the current row; pending until written.
    void SetValue(const QString& column, const QVariant& value);

    // Starts a new row at the end; pending until written or cancelled.
    void AddNew();
    // Deletes the current row from the database at once (a pending new row
    // is just dropped). The position stays where the row was, no current row.
    void Delete();
    // Writes the current row's pending change (record by record).
    void Update();
    // Writes every pending row as one transaction: all or nothing.
    void UpdateBatch();
    // Drops the pending change of the current row (a new row disappears).
    void CancelUpdate();
    // Rows with pending changes.
    int PendingCount() const;

    // Called after every completed move.
    std::function<void()> onMoveComplete;

private:
    struct Row {
        QVariantList original;
        QVariantList current;
        QVector<bool> changed;
        bool isNew = false;
        bool dirty() const;
    };

    int columnIndex(const QString& column) const;
    // The column's index; throws 3265 for an unknown column.
    int requireColumn(const QString& column) const;
    void fetch();
    void flushCurrent();
    void writeRow(Row& row);
    void requireCurrent() const;
    void moveTo(int pos);

    std::unique_ptr<SqlConnection> m_conn;
    QString m_table;
    QString m_key;
    QString m_sql;
    QVariantList m_params;
    QStringList m_columns;
    QVector<Row> m_rows;
    int m_pos = -1; // -1 = BOF, size() = EOF
    int m_posBeforeAdd = 0;
    bool m_onDeleted = false; // the row at m_pos was just deleted
};

} // namespace platform
