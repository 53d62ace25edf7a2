#include "testsupport/TestEnv.h"

#include "app/Startup.h"
#include "platform/prompts/Prompts.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

TestEnv::TestEnv()
{
    QDir r(m_root.path());
    r.mkpath(QStringLiteral("home"));
    r.mkpath(QStringLiteral("user"));
    r.mkpath(QStringLiteral("config"));
    r.mkpath(QStringLiteral("base"));
    qputenv("PAGREX_HOME", home().toUtf8());
    qputenv("HOME", userHome().toUtf8());
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
    qputenv("PAGREX_PROMPT_LOG", path(QStringLiteral("prompts.log")).toUtf8());
    script({});
}

TestEnv::~TestEnv()
{
    qunsetenv("PAGREX_PROMPT_SCRIPT");
    qunsetenv("PAGREX_PROMPT_LOG");
    prompts::reset();
}

QString TestEnv::home() const
{
    return path(QStringLiteral("home"));
}
QString TestEnv::userHome() const
{
    return path(QStringLiteral("user"));
}
QString TestEnv::baseDir() const
{
    return path(QStringLiteral("base"));
}
QString TestEnv::path(const QString& rel) const
{
    return m_root.path() + QLatin1Char('/') + rel;
}

void TestEnv::script(const QStringList& answers)
{
    const QString p = path(QStringLiteral("script.txt"));
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        for (const QString& a : answers)
            f.write(a.toUtf8() + "\n");
    }
    qputenv("PAGREX_PROMPT_SCRIPT", p.toUtf8());
    prompts::reset();
}

QList<QJsonObject> TestEnv::prompts() const
{
    QList<QJsonObject> out;
    QFile f(path(QStringLiteral("prompts.log")));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            out << QJsonDocument::fromJson(line).object();
    return out;
}

void TestEnv::clearPrompts()
{
    QFile::remove(path(QStringLiteral("prompts.log")));
}

void TestEnv::initPaths()
{
    InitApplicationPaths();
}

bool TestEnv::writeOptions(const QByteArray& lines) const
{
    QFile ini(home() + "/options.ini");
    const QByteArray text = "[Options]\r\nBaseDirectory=" + baseDir().toUtf8() + "\r\n" + lines;
    return ini.open(QIODevice::WriteOnly) && ini.write(text) == text.size();
}
