#pragma once
// INI files with the behaviour of the Windows profile functions: sections and
// keys compare without case, the first of duplicate keys wins, updates are
// made in place, new keys go to the end of their section, new lines end in
// CR LF. A write changes or adds one line; every other line keeps its bytes,
// whatever their encoding. Lines are read as UTF-8, or as Latin-1 when they
// are not valid UTF-8.

#include <QByteArray>
#include <QList>
#include <QString>

// The value of the key (blanks around it removed, at most 255 characters),
// or def when the file, the section or the key is missing.
QString ReadIni(const QString& file, const QString& section, const QString& key, const QString& def);

// Writes the value, creating the file, the section and the key as needed.
// CR and LF in the value become blanks. False when the file could not be written.
bool WriteIni(const QString& file, const QString& section, const QString& key, const QString& value);

// One INI file read once, for many reads or writes in a row: value and
// setValue answer as ReadIni and WriteIni would, save writes every change
// at once.
class IniFile {
public:
    explicit IniFile(const QString& file);
    QString value(const QString& section, const QString& key, const QString& def) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // False when the file could not be written.
    bool save() const;

private:
    struct Line {
        QByteArray bytes; // as in the file, without the line end
        QByteArray end;   // "\r\n", "\n", or empty for a last line without one
        QString text;
    };
    static Line makeLine(const QString& text);

    QString m_file;
    QList<Line> m_lines;
};
