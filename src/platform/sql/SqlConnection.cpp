#include "platform/sql/SqlConnection.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

namespace platform {

namespace {
QAtomicInteger<quint64> gConnectionSerial{0};
}

VbError sqlError(const QSqlError& e)
{
    bool ok = false;
    long number = e.nativeErrorCode().toLong(&ok);
    if (!ok)
        number = -1;
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unknown database error");
    return VbError{number, text};
}

SqlConnection::SqlConnection(const QString& databasePath, int busyTimeoutMs, Mode mode)
    : m_name(QStringLiteral("pagrex-db-%1").arg(++gConnectionSerial))
{
    const QFileInfo info(databasePath);
    if (databasePath.isEmpty() || (mode == Mode::ExistingFile && !info.isFile())) {
        m_error = VbError{vberr::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(databasePath)};
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    if (!db.isValid()) {
        m_error = VbError{-1, QStringLiteral("The SQLite driver is not available.")};
        return;
    }
    // mode=rw keeps SQLite from creating a file that vanished meanwhile.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    QString uri = url.toString(QUrl::FullyEncoded);
    uri += mode == Mode::ExistingFile ? QStringLiteral("?mode=rw") : QStringLiteral("?mode=rwc");
    db.setDatabaseName(uri);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db.open()) {
        m_error = sqlError(db.lastError());
        return;
    }
    m_open = true;
}

SqlConnection::~SqlConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isValid())
            db.close();
    }
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase SqlConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

} // namespace platform
