#pragma once

#include <QString>

// The database path inside a connection string ("Data Source=" + path).
QString DatabasePathFromConnectString(const QString& connectString);
