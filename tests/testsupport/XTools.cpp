#include "testsupport/XTools.h"

#include <QDir>
#include <QFile>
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
    const QString check = run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
    if (!check.contains("window id"))
        return false;
    // A manager that ended leaves the property naming a window that is gone.
    const QString id = check.section('#', 1).trimmed();
    return run("xprop", {"-id", id, "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
}

unsigned long windowTitled(const QString& title)
{
    return run("xdotool", {"search", "--name", "^" + title + "$"}).split('\n').first().trimmed().toULong();
}

QString WindowManager::program(Kind kind)
{
    switch (kind) {
    case Icewm: return "icewm";
    case Fluxbox: return "fluxbox";
    default: return "openbox";
    }
}

namespace {
bool writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(path.section('/', 0, -2));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}
} // namespace

bool WindowManager::start(Kind kind)
{
    QStringList args;
    m_process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    if (kind == Openbox) {
        args << "--sm-disable";
    } else {
        m_home = std::make_unique<QTemporaryDir>();
        const QString home = m_home->path();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        m_process.setProcessEnvironment(env);
        if (kind == Icewm) {
            if (!writeFile(home + "/.icewm/preferences", "ShowTaskBar=0\n"))
                return false;
        } else {
            // The usual mouse actions and window keys; no workspace keys on
            // Control+F1..F12.
            const QString keys = home + "/.fluxbox/keys";
            if (!writeFile(keys, "OnDesktop Mouse1 :HideMenus\n"
                                 "OnDesktop Mouse2 :WorkspaceMenu\n"
                                 "OnDesktop Mouse3 :RootMenu\n"
                                 "OnTitlebar Mouse1 :MacroCmd {Raise} {Focus} {ActivateTab}\n"
                                 "OnTitlebar Move1 :StartMoving\n"
                                 "OnWindow Mod1 Mouse1 :MacroCmd {Raise} {Focus} {StartMoving}\n"
                                 "Mod1 Tab :NextWindow {groups} (workspace=[current])\n"
                                 "Mod1 F4 :Close\n")
                || !writeFile(home + "/.fluxbox/init",
                              "session.keyFile: " + keys.toLocal8Bit() + "\nsession.screen0.toolbar.visible: false\n"))
                return false;
            // Its wallpaper setter shows a window of its own when it finds
            // no program to set one with; this one sets none.
            const QString setter = home + "/bin/fbsetbg";
            if (!writeFile(setter, "#!/bin/sh\nexit 0\n")
                || !QFile::setPermissions(setter, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                return false;
            env.insert("PATH", home + "/bin:" + env.value("PATH"));
            m_process.setProcessEnvironment(env);
            args << "-rc" << home + "/.fluxbox/init";
        }
    }
    m_process.start(program(kind), args);
    if (!m_process.waitForStarted())
        return false;
    return QTest::qWaitFor([] { return windowManagerRuns(); }, 10000);
}

void WindowManager::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    m_home.reset();
}

QRect frameOf(unsigned long window, QRect* client)
{
    QList<int> ext;
    const QString extents = run("xprop", {"-id", QString::number(window), "_NET_FRAME_EXTENTS"});
    for (const QString& part : extents.section('=', 1).split(',', Qt::SkipEmptyParts))
        ext << part.trimmed().toInt();
    const QString info = run("xwininfo", {"-id", QString::number(window)});
    auto field = [&](const QString& name) { return info.section(name + ":", 1).section('\n', 0, 0).trimmed().toInt(); };
    if (ext.size() != 4)
        return {};
    *client = QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    return client->adjusted(-ext[0], -ext[2], ext[1], ext[3]);
}

} // namespace xtools
