#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr int kMaxValueLength = 255;

QStringList readLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The section name of a "[name]" line, or a null string.
QString sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const int end = t.indexOf(QLatin1Char(']'));
        if (end > 0)
            return t.mid(1, end - 1).trimmed();
    }
    return QString();
}

// The key of a "key=value" line, or a null string.
QString keyOf(const QString& line, QString* value = nullptr)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return QString();
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return QString();
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return t.left(eq).trimmed();
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QString& file) : m_file(file), m_lines(readLines(file)) {}

QString IniFile::value(const QString& section, const QString& key, const QString& def) const
{
    bool inSection = false;
    for (const QString& line : m_lines) {
        const QString s = sectionOf(line);
        if (!s.isNull()) {
            inSection = same(s, section);
            continue;
        }
        if (!inSection)
            continue;
        QString value;
        const QString k = keyOf(line, &value);
        if (!k.isNull() && same(k, key)) {
            // A value in matching quotes loses them, as the profile functions do.
            if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
                && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            return value.left(kMaxValueLength);
        }
    }
    return def.left(kMaxValueLength);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString entry = key + QLatin1Char('=') + v;

    int sectionLine = -1;
    int lastEntryLine = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString s = sectionOf(m_lines.at(i));
        if (!s.isNull()) {
            if (sectionLine >= 0)
                break; // past the end of our section
            if (same(s, section)) {
                sectionLine = i;
                lastEntryLine = i;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        if (!m_lines.at(i).trimmed().isEmpty())
            lastEntryLine = i;
        const QString k = keyOf(m_lines.at(i));
        if (!k.isNull() && same(k, key)) {
            m_lines[i] = entry;
            return;
        }
    }
    if (sectionLine < 0)
        m_lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    else
        m_lines.insert(lastEntryLine + 1, entry);
}

bool IniFile::save() const
{
    QSaveFile out(m_file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    for (const QString& l : m_lines)
        data += l.toUtf8() + "\r\n";
    // commit() does not see a short write of buffered data: flush() does.
    if (out.write(data) != data.size() || !out.flush())
        return false;
    return out.commit();
}

QString ReadIni(const QString& file, const QString& section, const QString& key, const QString& def)
{
    return IniFile(file).value(section, key, def);
}

bool WriteIni(const QString& file, const QString& section, const QString& key, const QString& value)
{
    IniFile ini(file);
    ini.setValue(section, key, value);
    return ini.save();
}
