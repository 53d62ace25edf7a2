#include "platform/sql/ConnectString.h"

#include <QStringList>

QString DatabasePathFromConnectString(const QString& connectString)
{
    // "Key=Value;Key=Value"; the path is the value of Data Source.
    const QStringList parts = connectString.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (part.left(eq).trimmed().compare(QStringLiteral("Data Source"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return QString();
}
