#pragma once
// One SQLite connection for the span of one database call. The file must
// exist: a missing database is an error, never silently created. A locked
// database is waited for at most the busy timeout.

#include "base/VbError.h"

#include <QSqlDatabase>
#include <QString>

namespace platform {

class SqlConnection {
public:
    enum class Mode { ExistingFile, CreateIfMissing };
    SqlConnection(const QString& databasePath, int busyTimeoutMs, Mode mode = Mode::ExistingFile);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    bool isOpen() const { return m_open; }
    const VbError& error() const { return m_error; }
    QSqlDatabase database() const;

private:
    QString m_name;
    bool m_open = false;
    VbError m_error;
};

// The error number and text of a Qt SQL error (SQLite's result code when
// known, else -1).
VbError sqlError(const class QSqlError& e);

} // namespace platform
