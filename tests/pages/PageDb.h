#pragma once
// A page database for one test: the program folder's Pagrex.db with rows.

#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "testsupport/TestEnv.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

inline void initPageDb(TestEnv& env)
{
    env.initPaths();
    gBaseDirectory = env.baseDir();
    QVERIFY(EnsurePageDatabase());
}

inline int32_t addPage(const QString& project, int32_t number, const QString& status = QStringLiteral("OK"),
                       const QString& title = QString(), const QString& dir = QString())
{
    PageRecord p;
    p.ProjectName = project;
    p.PageNumber = number;
    p.PageStatus = status;
    p.PageTitle = title;
    p.Date = QDate(2024, 3, 5);
    p.ProjectDirectory = dir;
    return PageTable::insertPage(p).value_or(-1);
}

// A value straight from the file, on a connection of its own.
inline QVariant dbValue(const QString& sql, const QVariantList& params = {})
{
    const QString name = QUuid::createUuid().toString();
    QVariant out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(gDbFile);
        db.open();
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& p : params)
            q.addBindValue(p);
        if (q.exec() && q.next())
            out = q.value(0);
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

// Another writer's statement.
inline void dbExec(const QString& sql, const QVariantList& params = {})
{
    QVERIFY(ExecuteSql(QStringLiteral("PageData"), sql, params));
}
