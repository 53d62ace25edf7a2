#pragma once
// TEMPORARY local copy of the declarations (never committed)
#include <QList>
#include <QString>
#include <utility>
namespace registry {
QString SettingsKeyPath(const QString& app, const QString& section);
bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& def = QString());
bool DeleteSetting(const QString& app, const QString& section = QString(), const QString& key = QString());
QList<std::pair<QString, QString>> GetAllSettings(const QString& app, const QString& section);
}
using registry::GetSetting;
using registry::SaveSetting;
using registry::DeleteSetting;
using registry::GetAllSettings;
