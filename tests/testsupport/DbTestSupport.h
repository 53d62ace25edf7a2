#pragma once
// A fresh program folder with an empty page database, and a second raw
// connection for tests that lock the file.

#include "core/AppState.h"
#include "core/Database.h"
#include "testsupport/TestEnv.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

struct DbEnv {
    TestEnv env;
    DbEnv(bool create = true)
    {
        env.initPaths();
        SetDatabaseBusyTimeout(150);
        if (create)
            QVERIFY(EnsurePageDatabase());
    }
    ~DbEnv() { SetDatabaseBusyTimeout(2000); }
};

// Holds an exclusive lock on the database file while it lives.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const QString& path)
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        db.setDatabaseName(path);
        ok = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~ExclusiveLock()
    {
        {
            auto db = QSqlDatabase::database(QStringLiteral("locker"), false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    }
    bool ok = false;
};

inline int rowCount(const QString& where = QString(), const QVariantList& params = {})
{
    return GetRecordCount(QStringLiteral("SELECT COUNT(*) FROM PageData") + where, params);
}
