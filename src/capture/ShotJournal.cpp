#include "capture/ShotJournal.h"

#include "platform/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtGlobal>

namespace {

QByteArray lineDigest(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

} // namespace

QString ShotJournal::Folder()
{
    return platform::programFolder() + QStringLiteral("/CaptureJournal");
}

bool ShotJournal::Record(const Shot& shot)
{
    if (!m_file.isOpen()) {
        const QString folder = Folder();
        if (!QDir().mkpath(folder))
            return false;
        // Names sort in the order the captures began.
        const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
        for (int tries = 0; tries < 20 && !m_file.isOpen(); ++tries) {
            const QString name = stamp + QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate(), 36)
                                 + QStringLiteral(".shots");
            if (!m_file.create(folder + QLatin1Char('/') + name) && QFile::exists(folder + QLatin1Char('/') + name))
                continue;
            break;
        }
        if (!m_file.isOpen())
            return false;
    }
    const QString file = shot.columns.at(ShotTable::colFile);
    return m_file.append(Encode(shot), {file}, {QFileInfo(file).absolutePath()});
}

void ShotJournal::Remove()
{
    if (m_file.isOpen())
        m_file.remove();
}

QByteArray ShotJournal::Encode(const Shot& shot)
{
    QJsonArray columns;
    for (int c = 0; c <= ShotTable::colRightY; ++c)
        columns.append(shot.columns.at(size_t(c)));
    const QJsonObject o{{QStringLiteral("row"), shot.row},
                        {QStringLiteral("page"), shot.page},
                        {QStringLiteral("folder"), shot.folder},
                        {QStringLiteral("columns"), columns},
                        {QStringLiteral("identity"), QString::fromLatin1(shot.identity)}};
    const QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Compact);
    return lineDigest(text) + ' ' + text + '\n';
}

QList<ShotJournal::Shot> ShotJournal::Decode(const QByteArray& bytes)
{
    QList<Shot> shots;
    qsizetype at = 0;
    for (;;) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            break; // a last line without its end was cut short
        const QByteArray line = bytes.mid(at, end - at);
        at = end + 1;
        const qsizetype space = line.indexOf(' ');
        if (space != 32)
            continue;
        const QByteArray text = line.mid(space + 1);
        if (lineDigest(text) != line.left(space))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(text).object();
        const QJsonArray columns = o.value(QStringLiteral("columns")).toArray();
        Shot s;
        s.row = o.value(QStringLiteral("row")).toInt();
        s.page = o.value(QStringLiteral("page")).toInt();
        s.folder = o.value(QStringLiteral("folder")).toString();
        s.identity = o.value(QStringLiteral("identity")).toString().toLatin1();
        for (int c = 0; c <= ShotTable::colRightY && c < columns.size(); ++c)
            s.columns.at(size_t(c)) = columns.at(c).toString();
        if (s.row < 1 || s.columns.at(ShotTable::colFile).isEmpty())
            continue;
        shots.append(s);
    }
    return shots;
}
