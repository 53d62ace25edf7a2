#include "platform/rowset/RowSet.h"

#include "platform/sql/ConnectString.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace platform {

namespace {
QString quoted(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

[[noreturn]] void throwSqlText(QString text)
{
    if (text.contains(QStringLiteral("locked"), Qt::CaseInsensitive)
        || text.contains(QStringLiteral("busy"), Qt::CaseInsensitive))
        text = QStringLiteral("The database is locked by another user or program (") + text + QStringLiteral(").");
    throw VbException(RowSet::errProvider, text);
}

[[noreturn]] void throwSql(const QSqlError& e)
{
    throwSqlText(e.databaseText().isEmpty() ? e.text() : e.databaseText());
}

[[noreturn]] void throwNoCurrentRow()
{
    throw VbException(RowSet::errNoCurrentRow,
                      QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                     "Requested operation requires a current record."));
}

const QString kConflictText =
    QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read.");
} // namespace

bool RowSet::Row::dirty() const
{
    return isNew || changed.contains(true);
}

RowSet::RowSet() = default;

RowSet::~RowSet()
{
    Close();
}

bool RowSet::IsOpen() const
{
    return m_conn != nullptr;
}

void RowSet::Close()
{
    m_conn.reset();
    m_rows.clear();
    m_pos = -1;
}

void RowSet::Open(const QString& connectString, const QString& table, const QString& keyColumn, const QString& sql,
                  const QVariantList& params)
{
    Close();
    const QString file = DatabasePathFromConnectString(connectString);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        throw VbException(errProvider, QStringLiteral("Could not find file '") + file + QStringLiteral("'."));

    auto conn = std::make_unique<SqlConnection>(file, 1000);
    if (!conn->isOpen())
        throwSqlText(conn->error().Description);
    m_conn = std::move(conn);
    m_table = table;
    m_key = keyColumn;
    m_sql = sql;
    m_params = params;
    try {
        fetch();
    } catch (...) {
        Close();
        throw;
    }
}

void RowSet::fetch()
{
    QSqlDatabase db = m_conn->database();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(m_sql))
        throwSql(q.lastError());
    for (const QVariant& p : m_params)
        q.addBindValue(p);
    if (!q.exec())
        throwSql(q.lastError());

    QStringList columns;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        columns << rec.fieldName(i);
    QVector<Row> rows;
    while (q.next()) {
        Row r;
        for (int i = 0; i < columns.size(); ++i)
            r.original << q.value(i);
        r.current = r.original;
        r.changed = QVector<bool>(columns.size(), false);
        rows << r;
    }
    if (q.lastError().isValid())
        throwSql(q.lastError());
    m_columns = columns;
    m_rows = rows;
    m_pos = 0;
    m_onDeleted = false;
}

void RowSet::Requery()
{
    if (!IsOpen())
        throw VbException(errProvider, QStringLiteral("Operation is not allowed when the object is closed."));
    fetch();
}

long RowSet::AbsolutePosition() const
{
    if (m_rows.isEmpty())
        return adPosUnknown;
    if (m_pos < 0)
        return adPosBOF;
    if (m_pos >= m_rows.size())
        return adPosEOF;
    return m_pos + 1;
}

bool RowSet::BOF() const
{
    return m_rows.isEmpty() || m_pos < 0;
}

bool RowSet::EOF_() const
{
    return m_rows.isEmpty() || m_pos >= m_rows.size();
}

bool RowSet::HasCurrentRow() const
{
    return !m_onDeleted && m_pos >= 0 && m_pos < m_rows.size();
}

RowSet::EditMode RowSet::editMode() const
{
    if (!HasCurrentRow())
        return EditMode::None;
    const Row& r = m_rows[m_pos];
    if (r.isNew)
        return EditMode::Add;
    return r.dirty() ? EditMode::InProgress : EditMode::None;
}

int RowSet::columnIndex(const QString& column) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int RowSet::requireColumn(const QString& column) const
{
    const int i = columnIndex(column);
    if (i < 0)
        throw VbException(3265, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                               "requested name or ordinal."));
    return i;
}

void RowSet::requireCurrent() const
{
    if (!HasCurrentRow())
        throwNoCurrentRow();
}

QVariant RowSet::Value(const QString& column) const
{
    requireCurrent();
    const int i = requireColumn(column);
    return m_rows[m_pos].current[i];
}

QVariant RowSet::OriginalValue(const QString& column) const
{
    requireCurrent();
    const int i = requireColumn(column);
    const Row& r = m_rows[m_pos];
    return r.isNew ? QVariant() : r.original[i];
}

void RowSet::SetValue(const QString& column, const QVariant& value)
{
    requireCurrent();
    const int i = requireColumn(column);
    Row& r = m_rows[m_pos];
    r.current[i] = value;
    r.changed[i] = r.isNew || !(value == r.original[i] && value.isNull() == r.original[i].isNull());
}

void RowSet::moveTo(int pos)
{
    m_onDeleted = false;
    m_pos = pos;
    if (onMoveComplete)
        onMoveComplete();
}

void RowSet::flushCurrent()
{
    if (HasCurrentRow() && m_rows[m_pos].dirty())
        writeRow(m_rows[m_pos]);
}

QVariant RowSet::ValueAt(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return QVariant();
    return m_rows[row].current[column];
}

void RowSet::SetAbsolutePosition(long position)
{
    if (position < 1 || position > m_rows.size())
        throwNoCurrentRow();
    flushCurrent();
    moveTo(int(position - 1));
}

void RowSet::MoveFirst()
{
    flushCurrent();
    moveTo(0);
}

void RowSet::MoveLast()
{
    flushCurrent();
    moveTo(m_rows.isEmpty() ? 0 : int(m_rows.size()) - 1);
}

void RowSet::MoveNext()
{
    if (m_rows.isEmpty() || (!m_onDeleted && m_pos >= m_rows.size()))
        requireCurrent();
    flushCurrent();
    // After a deletion the slot already holds the next row.
    moveTo(m_onDeleted ? m_pos : m_pos + 1);
}

void RowSet::MovePrevious()
{
    if (m_rows.isEmpty() || m_pos < 0)
        requireCurrent();
    flushCurrent();
    moveTo(m_pos - 1);
}

void RowSet::AddNew()
{
    if (!IsOpen())
        throw VbException(errProvider, QStringLiteral("Operation is not allowed when the object is closed."));
    flushCurrent();
    Row r;
    r.original = QVariantList(m_columns.size());
    r.current = r.original;
    r.changed = QVector<bool>(m_columns.size(), false);
    r.isNew = true;
    m_posBeforeAdd = m_pos;
    m_rows << r;
    m_onDeleted = false;
    m_pos = int(m_rows.size()) - 1;
}

void RowSet::Delete()
{
    requireCurrent();
    Row& r = m_rows[m_pos];
    if (!r.isNew) {
        const int k = columnIndex(m_key);
        if (k < 0)
            throw VbException(errProvider, QStringLiteral("The row cannot be identified for deletion."));
        QSqlDatabase db = m_conn->database();
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("DELETE FROM ") + quoted(m_table) + QStringLiteral(" WHERE ") + quoted(m_key)
                       + QStringLiteral(" = ?")))
            throwSql(q.lastError());
        q.addBindValue(r.original[k]);
        if (!q.exec())
            throwSql(q.lastError());
    }
    m_rows.removeAt(m_pos);
    m_onDeleted = true;
}

void RowSet::writeRow(Row& row)
{
    QSqlDatabase db = m_conn->database();
    QSqlQuery q(db);
    if (row.isNew) {
        QStringList cols, marks;
        QVariantList values;
        for (int i = 0; i < m_columns.size(); ++i) {
            if (!row.changed[i] || m_columns[i].compare(m_key, Qt::CaseInsensitive) == 0)
                continue;
            cols << quoted(m_columns[i]);
            marks << QStringLiteral("?");
            values << row.current[i];
        }
        const QString sql = cols.isEmpty()
                                ? QStringLiteral("INSERT INTO ") + quoted(m_table) + QStringLiteral(" DEFAULT VALUES")
                                : QStringLiteral("INSERT INTO ") + quoted(m_table) + QStringLiteral(" (")
                                      + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                      + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
        if (!q.prepare(sql))
            throwSql(q.lastError());
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            throwSql(q.lastError());
        const QVariant id = q.lastInsertId();

        // Read the stored row back so the set holds the key and the defaults.
        QSqlQuery back(db);
        back.prepare(QStringLiteral("SELECT * FROM ") + quoted(m_table) + QStringLiteral(" WHERE rowid = ?"));
        back.addBindValue(id);
        QVariantList stored = row.current;
        if (back.exec() && back.next()) {
            const QSqlRecord rec = back.record();
            for (int i = 0; i < m_columns.size(); ++i) {
                const int j = rec.indexOf(m_columns[i]);
                if (j >= 0)
                    stored[i] = back.value(j);
            }
        }
        row.original = stored;
        row.current = stored;
        row.changed.fill(false);
        row.isNew = false;
        return;
    }

    const int k = columnIndex(m_key);
    if (k < 0)
        throw VbException(errProvider, QStringLiteral("The row cannot be identified for updating."));
    QStringList sets, checks;
    QVariantList setValues, checkValues;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!row.changed[i])
            continue;
        sets << quoted(m_columns[i]) + QStringLiteral(" = ?");
        setValues << row.current[i];
        checks << quoted(m_columns[i]) + QStringLiteral(" IS ?");
        checkValues << row.original[i];
    }
    if (sets.isEmpty())
        return;
    const QString sql = QStringLiteral("UPDATE ") + quoted(m_table) + QStringLiteral(" SET ")
                        + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + quoted(m_key)
                        + QStringLiteral(" = ? AND ") + checks.join(QStringLiteral(" AND "));
    if (!q.prepare(sql))
        throwSql(q.lastError());
    for (const QVariant& v : setValues)
        q.addBindValue(v);
    q.addBindValue(row.original[k]);
    for (const QVariant& v : checkValues)
        q.addBindValue(v);
    if (!q.exec())
        throwSql(q.lastError());
    if (q.numRowsAffected() != 1)
        throw VbException(errWriteConflict, kConflictText);
    for (int i = 0; i < m_columns.size(); ++i)
        if (row.changed[i])
            row.original[i] = row.current[i];
    row.changed.fill(false);
}

void RowSet::Update()
{
    requireCurrent();
    flushCurrent();
}

void RowSet::UpdateBatch()
{
    if (PendingCount() == 0)
        return;
    QSqlDatabase db = m_conn->database();
    const QVector<Row> before = m_rows;
    if (!db.transaction())
        throwSql(db.lastError());
    try {
        for (Row& r : m_rows)
            if (r.dirty())
                writeRow(r);
        if (!db.commit())
            throwSql(db.lastError());
    } catch (...) {
        db.rollback();
        m_rows = before;
        throw;
    }
}

void RowSet::CancelUpdate()
{
    if (!HasCurrentRow())
        return;
    Row& r = m_rows[m_pos];
    if (r.isNew) {
        m_rows.removeAt(m_pos);
        m_pos = std::clamp(m_posBeforeAdd, 0, int(m_rows.size()));
        m_onDeleted = false;
        return;
    }
    r.current = r.original;
    r.changed.fill(false);
}

int RowSet::PendingCount() const
{
    int n = 0;
    for (const Row& r : m_rows)
        if (r.dirty())
            ++n;
    return n;
}

} // namespace platform
