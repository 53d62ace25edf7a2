#pragma once
// The per-user settings area (SaveSetting, GetSetting and friends), kept in
// the per-user root under Software\VB and VBA Program Settings\app\section.

#include <QList>
#include <QString>
#include <utility>

namespace registry {

// The key path of an application's section.
QString SettingsKeyPath(const QString& app, const QString& section);

// Writes the text value, creating the section as needed; false when the
// store could not be written or a name is empty.
bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
// The text of the value, or def when the application, section or key is missing.
QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& def = QString());
// Deletes one value, the whole section when key is empty, or everything of
// the application when section is empty too; false when there was nothing
// to delete.
bool DeleteSetting(const QString& app, const QString& section = QString(), const QString& key = QString());
// Every value of the section as (key, text) pairs, in stored order; empty
// when the section is missing.
QList<std::pair<QString, QString>> GetAllSettings(const QString& app, const QString& section);

} // namespace registry

using registry::DeleteSetting;
using registry::GetAllSettings;
using registry::GetSetting;
using registry::SaveSetting;
