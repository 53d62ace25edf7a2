#pragma once
// Database access routines over the page database (SQLite, Pagrex.db).
// Each call opens its own connection on gConnectString and closes it
// before it returns. Values always go in as bound parameters. A missing
// database file is an error (number 53), never created by these routines;
// other errors carry SQLite's result code (5 = locked by another
// connection, after the busy timeout).

#include "base/VbError.h"
#include "platform/sql/ConnectString.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>

class QComboBox;

// Runs one action statement on the named table. The user sees nothing on
// failure; the result tells the caller whether the statement took effect.
bool ExecuteSql(const QString& table, const QString& sql, const QVariantList& params = {});

// The named field of the first row, as text; "" on no row or on error
// (with the locked-database message on error, and the no-page message on no
// row when showNoPageMessage is set). A Null field reads as "".
QString GetFieldValue(const QString& field, const QString& query, const QVariantList& params = {},
                      bool showNoPageMessage = false);

// Column 0 of the first row as a 32-bit number; 0 on no row or on error.
int32_t GetRecordCount(const QString& query, const QVariantList& params = {});

// Empties the combo box and lists column 0 of every row.
void FillComboFromQuery(const QString& query, const QVariantList& params, QComboBox* combo);

// Creates Pagrex.db with the table PageData when it is missing.
bool EnsurePageDatabase();

// --- Helpers for callers that need whole row sets or statement results ----

// A fully fetched query result. Null fields stay null QVariants.
struct SqlRows {
    bool ok = false;
    VbError error;       // set when !ok
    QStringList columns; // column names in result order
    QList<QVariantList> rows;
};

// Runs a query on a connection of its own and reads every row; shows nothing.
SqlRows QueryRows(const QString& query, const QVariantList& params = {});

// The outcome of one action statement.
struct SqlExecResult {
    bool ok = false;
    VbError error; // set when !ok
    int rowsAffected = 0;
    qint64 lastInsertId = 0; // the row id of an INSERT
};

// Runs one action statement on a connection of its own; shows nothing.
SqlExecResult ExecuteStatement(const QString& sql, const QVariantList& params = {});

// How long a routine waits for a locked database before it fails (ms).
void SetDatabaseBusyTimeout(int milliseconds);
int DatabaseBusyTimeout();
