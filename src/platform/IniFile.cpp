#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

constexpr int kMaxValueLength = 255;

// A line as text: UTF-8 when it is valid UTF-8, else the bytes one by one
// (Latin-1), so that no byte turns into a replacement character.
QString decodeLine(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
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

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

} // namespace

IniFile::Line IniFile::makeLine(const QString& text)
{
    return {text.toUtf8(), kCrLf, text};
}

IniFile::IniFile(const QString& file) : m_file(file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = f.readAll();
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype lf = data.indexOf('\n', start);
        Line line;
        if (lf < 0) {
            line.bytes = data.mid(start);
            start = data.size();
        } else {
            line.bytes = data.mid(start, lf - start);
            line.end = QByteArrayLiteral("\n");
            if (line.bytes.endsWith('\r')) {
                line.bytes.chop(1);
                line.end = kCrLf;
            }
            start = lf + 1;
        }
        QByteArray textBytes = line.bytes;
        if (m_lines.isEmpty() && textBytes.startsWith("\xEF\xBB\xBF"))
            textBytes.remove(0, 3);
        line.text = decodeLine(textBytes);
        m_lines << line;
    }
}

QString IniFile::value(const QString& section, const QString& key, const QString& def) const
{
    bool inSection = false;
    for (const Line& line : m_lines) {
        const QString s = sectionOf(line.text);
        if (!s.isNull()) {
            inSection = same(s, section);
            continue;
        }
        if (!inSection)
            continue;
        QString value;
        const QString k = keyOf(line.text, &value);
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
        const QString& text = m_lines.at(i).text;
        const QString s = sectionOf(text);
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
        if (!text.trimmed().isEmpty())
            lastEntryLine = i;
        const QString k = keyOf(text);
        if (!k.isNull() && same(k, key)) {
            // Only this line changes; it keeps its own line end.
            Line& line = m_lines[i];
            line.text = entry;
            line.bytes = entry.toUtf8();
            if (line.end.isEmpty())
                line.end = kCrLf;
            return;
        }
    }
    const qsizetype at = sectionLine < 0 ? m_lines.size() : lastEntryLine + 1;
    // A last line without a line end gets one when a line follows it.
    if (at == m_lines.size() && at > 0 && m_lines.last().end.isEmpty())
        m_lines.last().end = kCrLf;
    if (sectionLine < 0)
        m_lines << makeLine(QLatin1Char('[') + section + QLatin1Char(']')) << makeLine(entry);
    else
        m_lines.insert(at, makeLine(entry));
}

bool IniFile::save() const
{
    QSaveFile out(m_file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    for (const Line& l : m_lines)
        data += l.bytes + l.end;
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
