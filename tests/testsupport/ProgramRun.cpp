#include "testsupport/ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

ProgramRun::ProgramRun(TestEnv& env) : m_env(env) {}

ProgramRun::~ProgramRun()
{
    if (running()) {
        m_proc.terminate();
        if (!m_proc.waitForFinished(3000))
            m_proc.kill();
        m_proc.waitForFinished(3000);
    }
}

void ProgramRun::sleepMs(int ms)
{
    QCoreApplication::processEvents();
    QThread::msleep(ms);
}

bool ProgramRun::xdotool(const QStringList& args, QString* out)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(10000))
        return false;
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A script that appends each address it is given to the log, one a line.
QString ProgramRun::installShellStandIn()
{
    const QString bin = m_env.path(QStringLiteral("shell-bin"));
    QDir().mkpath(bin);
    QFile script(bin + QStringLiteral("/xdg-open"));
    if (script.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QString log = m_env.path(QStringLiteral("shell-opened.log"));
        log.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.toUtf8() + "'\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return bin;
}

QStringList ProgramRun::shellOpened() const
{
    QStringList out;
    QFile f(m_env.path(QStringLiteral("shell-opened.log")));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QUrl url = QUrl::fromEncoded(line);
        out << (url.isLocalFile() ? url.toLocalFile() : QString::fromUtf8(line));
    }
    return out;
}

bool ProgramRun::launch(const QStringList& args)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The desktop opens what the program hands it through xdg-open.
    e.insert(QStringLiteral("PATH"), installShellStandIn() + QLatin1Char(':') + e.value(QStringLiteral("PATH")));
    m_proc.setProcessEnvironment(e);
    m_proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_proc.start(QStringLiteral(PAGREX_BUILD_DIR "/pagrex"), args);
    return m_proc.waitForStarted(5000);
}

QString ProgramRun::waitForWindow(const QString& title, int timeoutMs)
{
    const QString pid = QString::number(m_proc.processId());
    QString id;
    waitFor(
        [&] {
            QString out;
            const QString exact = QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
            if (xdotool({"search", "--onlyvisible", "--pid", pid, "--name", exact}, &out))
                id = out.split(QLatin1Char('\n')).first();
            return !id.isEmpty() || !running();
        },
        timeoutMs);
    return id;
}

bool ProgramRun::start(const QStringList& args, int timeoutMs)
{
    if (!launch(args))
        return false;
    m_window = waitForWindow(QStringLiteral("Pagrex"), timeoutMs);
    return !m_window.isEmpty();
}

bool ProgramRun::running() const
{
    return m_proc.state() != QProcess::NotRunning;
}

bool ProgramRun::quit(int timeoutMs)
{
    if (!running())
        return true;
    // The program closes its windows as the user would on SIGTERM.
    m_proc.terminate();
    if (m_proc.waitForFinished(timeoutMs))
        return m_proc.exitStatus() == QProcess::NormalExit;
    m_proc.kill();
    m_proc.waitForFinished(3000);
    return false;
}

bool ProgramRun::key(const QString& keys)
{
    return xdotool({"key", "--clearmodifiers", keys});
}

bool ProgramRun::click(int button)
{
    return xdotool({"click", QString::number(button)});
}

bool ProgramRun::waitForPrompts(int n, int timeoutMs)
{
    return waitFor([&] { return m_env.prompts().size() >= n; }, timeoutMs);
}
