#pragma once
// A project "Proj" in the test's base directory with one page whose shot
// is a small white picture a.bmp; the program's paths and globals point at it.

#include "testsupport/TestEnv.h"

#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "mainwindow/frmMain.h"

#include <QDate>
#include <QDir>
#include <QImage>

// The project's folder, or an empty string when it could not be made.
inline QString MakeOnePageProject(TestEnv& env)
{
    env.initPaths();
    gBaseDirectory = env.baseDir();
    if (!EnsurePageDatabase())
        return {};
    gFormCounter = 0;
    gProjectName = QStringLiteral("Proj");
    const QString dir = env.baseDir() + QStringLiteral("/Proj");
    QDir().mkpath(dir);
    gProjectDir = dir;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    if (!img.save(dir + QStringLiteral("/a.bmp"), "BMP"))
        return {};
    PageRecord p;
    p.ProjectName = gProjectName;
    p.PageNumber = 1;
    p.PageStatus = QStringLiteral("OK");
    p.ScreenShotFilePath = dir + QStringLiteral("/a.bmp");
    p.ProjectDirectory = dir;
    p.Date = QDate(2024, 3, 5);
    if (!PageTable::insertPage(p).has_value())
        return {};
    return dir;
}
