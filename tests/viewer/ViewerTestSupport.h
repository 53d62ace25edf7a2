#pragma once
// Helpers for the viewer tests: pictures on disk and a small page table
// behind the viewer's statement hook.

#include "viewer/ViewerHost.h"

#include <QColor>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

inline QImage solidImage(int w, int h, const QColor& c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

inline bool writeImage(const QString& path, int w, int h, const QColor& c, const char* format)
{
    return solidImage(w, h, c).save(path, format);
}

// A page table in its own SQLite file, reached through host().executeSql.
class PageTableDouble {
public:
    explicit PageTableDouble(const QString& file) : m_name(QStringLiteral("viewer_test_pages"))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE PageData (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                              "ProjectName TEXT, ScreenShotFilePath TEXT, PageStatus TEXT)"));
        viewer::host().executeSql = [this](const QString&, const QString& sql, const QVariantList& params) {
            ++statements;
            QSqlQuery q(QSqlDatabase::database(m_name));
            if (!q.prepare(sql))
                return false;
            for (const QVariant& v : params)
                q.addBindValue(v);
            return q.exec();
        };
    }
    ~PageTableDouble()
    {
        viewer::host().executeSql = nullptr;
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    void add(const QString& project, const QString& path, const QString& status = QStringLiteral("OK"))
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.prepare(QStringLiteral("INSERT INTO PageData (ProjectName, ScreenShotFilePath, PageStatus) VALUES (?, ?, ?)"));
        q.addBindValue(project);
        q.addBindValue(path);
        q.addBindValue(status);
        q.exec();
    }
    // The status of every row, in ID order.
    QStringList statuses() const
    {
        QStringList out;
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.exec(QStringLiteral("SELECT PageStatus FROM PageData ORDER BY ID"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    int statements = 0;

private:
    QString m_name;
};
