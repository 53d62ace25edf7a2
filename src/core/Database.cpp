#include "core/Database.h"

#include "core/AppState.h"
#include "core/PageSchema.h"
#include "platform/prompts/Prompts.h"
#include "platform/sql/SqlConnection.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <limits>
#include <optional>

namespace {

int gBusyTimeoutMs = 2000;

QString databasePath()
{
    return DatabasePathFromConnectString(gConnectString);
}

// Prepares and runs one statement; rows are read by the caller.
bool runPrepared(QSqlQuery& q, const QString& sql, const QVariantList& params, VbError& error)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        error = platform::sqlError(q.lastError());
        return false;
    }
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    if (!q.exec()) {
        error = platform::sqlError(q.lastError());
        return false;
    }
    return true;
}

// Reads up to maxRows rows (-1 = all) of a query, fully finished afterwards.
SqlRows readRows(const QString& query, const QVariantList& params, int maxRows)
{
    SqlRows result;
    platform::SqlConnection conn(databasePath(), gBusyTimeoutMs);
    if (!conn.isOpen()) {
        result.error = conn.error();
        return result;
    }
    {
        QSqlQuery q(conn.database());
        if (!runPrepared(q, query, params, result.error))
            return result;
        const QSqlRecord rec = q.record();
        for (int c = 0; c < rec.count(); ++c)
            result.columns << rec.fieldName(c);
        while ((maxRows < 0 || result.rows.size() < maxRows) && q.next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int c = 0; c < rec.count(); ++c)
                row << q.value(c);
            result.rows << row;
        }
        if (q.lastError().isValid()) {
            result.error = platform::sqlError(q.lastError());
            result.rows.clear();
            return result;
        }
        q.finish();
    }
    result.ok = true;
    return result;
}

int columnOf(const QStringList& columns, const QString& field)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A value converted to a 32-bit number the way CLng does; nullopt when it
// cannot be (Null, text that is no number, out of range).
std::optional<int32_t> toLong(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    double d = 0;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        const qlonglong n = v.toLongLong();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(n);
    }
    d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    d = std::nearbyint(d);
    if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(d);
}

const QString kCrLf = QStringLiteral("\r\n");

QString noPageMessage()
{
    return QStringLiteral("No page found from the database for this project.") + kCrLf
           + QStringLiteral("Reason: You just deleted the last image file of this project.") + kCrLf
           + QStringLiteral("Or, you deleted this project through Admin->Delete Project,") + kCrLf
           + QStringLiteral("and this function always only removes the project from the ") + kCrLf
           + QStringLiteral("database, but never removes its file directory. That is why ") + kCrLf
           + QStringLiteral("you can see the files in the directory, but not the record for it ") + kCrLf
           + QStringLiteral("in the database.");
}

} // namespace

void SetDatabaseBusyTimeout(int milliseconds)
{
    gBusyTimeoutMs = qMax(0, milliseconds);
}

int DatabaseBusyTimeout()
{
    return gBusyTimeoutMs;
}

SqlRows QueryRows(const QString& query, const QVariantList& params)
{
    return readRows(query, params, -1);
}

SqlExecResult ExecuteStatement(const QString& sql, const QVariantList& params)
{
    SqlExecResult result;
    platform::SqlConnection conn(databasePath(), gBusyTimeoutMs);
    if (!conn.isOpen()) {
        result.error = conn.error();
        return result;
    }
    {
        QSqlQuery q(conn.database());
        if (!runPrepared(q, sql, params, result.error))
            return result;
        result.rowsAffected = q.numRowsAffected();
        result.lastInsertId = q.lastInsertId().toLongLong();
        q.finish();
    }
    result.ok = true;
    return result;
}

bool ExecuteSql(const QString& table, const QString& sql, const QVariantList& params)
{
    Q_UNUSED(table); // every caller names PageData; the statement names its table itself
    return ExecuteStatement(sql, params).ok;
}

QString GetFieldValue(const QString& field, const QString& query, const QVariantList& params, bool showNoPageMessage)
{
    SqlRows r = readRows(query, params, 1);
    if (r.ok && !r.rows.isEmpty() && columnOf(r.columns, field) < 0) {
        r.ok = false;
        r.error = VbError{
            3265,
            QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.")};
    }
    if (!r.ok) {
        prompts::MsgBox(
            QStringLiteral("Database may be opened exclusively by an Administrator in Microsoft Access. ")
                + QStringLiteral("Ask an Administrator to close Microsoft Access before trying again. ADO msg: ")
                + r.error.Description + QStringLiteral("(") + QString::number(r.error.Number) + QStringLiteral(")"),
            vbOKOnly, QStringLiteral("Pagrex"));
        return QString();
    }
    if (r.rows.isEmpty()) {
        if (showNoPageMessage)
            prompts::MsgBox(noPageMessage(), vbInformation, QStringLiteral("Pagrex"));
        return QString();
    }
    const QVariant v = r.rows.first().at(columnOf(r.columns, field));
    return v.isNull() ? QString() : v.toString();
}

int32_t GetRecordCount(const QString& query, const QVariantList& params)
{
    const SqlRows r = readRows(query, params, 1);
    if (!r.ok || r.rows.isEmpty() || r.rows.first().isEmpty())
        return 0;
    return toLong(r.rows.first().first()).value_or(0);
}

void FillComboFromQuery(const QString& query, const QVariantList& params, QComboBox* combo)
{
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    combo->clear();
    const SqlRows r = readRows(query, params, -1);
    if (!r.ok) {
        if (r.error.Number != -2147024769L)
            prompts::MsgBox(QStringLiteral("Database is opened by Microsoft Access or another application.")
                                + QStringLiteral(" Error:") + QString::number(r.error.Number),
                            vbOKOnly, QStringLiteral("Pagrex"));
        return;
    }
    for (const QVariantList& row : r.rows) {
        if (row.isEmpty())
            continue;
        combo->addItem(row.first().isNull() ? QString() : row.first().toString());
    }
}

bool EnsurePageDatabase()
{
    const QString path = databasePath();
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return false;
    if (!QDir(info.absolutePath()).exists())
        return false;
    // Only a missing file is created; an existing one is given the table when
    // it lacks it and is otherwise left as it is.
    platform::SqlConnection conn(path, gBusyTimeoutMs,
                                 info.exists() ? platform::SqlConnection::Mode::ExistingFile
                                               : platform::SqlConnection::Mode::CreateIfMissing);
    if (!conn.isOpen())
        return false;
    bool ok = false;
    {
        QSqlQuery q(conn.database());
        ok = q.exec(PageTable::createTableStatement());
        q.finish();
    }
    return ok;
}
