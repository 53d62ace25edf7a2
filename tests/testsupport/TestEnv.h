#pragma once
// Each test gets its own program folder, config folder, home and base
// directory, and the scripted prompt double with a log.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestEnv {
public:
    TestEnv();
    ~TestEnv();

    QString home() const;                   // PAGREX_HOME, the program folder
    QString userHome() const;               // HOME
    QString baseDir() const;                // a base directory that exists
    QString path(const QString& rel) const; // under the temp root

    // Answers for the next prompts (replaces any earlier script).
    void script(const QStringList& answers);
    // The prompts logged so far, oldest first.
    QList<QJsonObject> prompts() const;
    void clearPrompts();

    // Sets gIniFile, gDbFile, gConnectString, gHelpFile for the program folder.
    void initPaths();
    // Writes the program folder's options.ini: "[Options]", BaseDirectory=
    // the base directory, then lines (each ending in CR LF).
    bool writeOptions(const QByteArray& lines = {}) const;

private:
    QTemporaryDir m_root;
};
