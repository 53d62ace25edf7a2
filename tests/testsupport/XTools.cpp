#include "testsupport/XTools.h"

#include <QTest>

namespace xtools {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool windowManagerRuns()
{
    return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
}

unsigned long windowTitled(const QString& title)
{
    return run("xdotool", {"search", "--name", "^" + title + "$"}).split('\n').first().trimmed().toULong();
}

bool WindowManager::start()
{
    m_process.start("openbox", {"--sm-disable"});
    if (!m_process.waitForStarted())
        return false;
    return QTest::qWaitFor([] { return windowManagerRuns(); }, 10000);
}

void WindowManager::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

} // namespace xtools
