#include "platform/registry/Settings.h"

#include "platform/registry/Registry.h"

namespace registry {

namespace {
QString textOf(const RegValue& v)
{
    switch (v.type) {
    case REG_SZ:
    case REG_EXPAND_SZ: return v.text;
    case REG_MULTI_SZ: return v.strings.value(0);
    case REG_DWORD: return QString::number(v.number);
    default: return QString::fromLatin1(v.bytes);
    }
}
} // namespace

QString SettingsKeyPath(const QString& app, const QString& section)
{
    return QStringLiteral("Software\\VB and VBA Program Settings\\") + app + QLatin1Char('\\') + section;
}

bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    if (app.isEmpty() || section.isEmpty() || key.isEmpty())
        return false;
    return WriteValue(HKEY_CURRENT_USER, SettingsKeyPath(app, section), RegValue::String(key, value));
}

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& def)
{
    if (app.isEmpty() || section.isEmpty() || key.isEmpty())
        return def;
    const auto v = ReadValue(HKEY_CURRENT_USER, SettingsKeyPath(app, section), key);
    return v ? textOf(*v) : def;
}

bool DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    if (app.isEmpty())
        return false;
    if (section.isEmpty())
        return DeleteKey(HKEY_CURRENT_USER, QStringLiteral("Software\\VB and VBA Program Settings\\") + app);
    if (key.isEmpty())
        return DeleteKey(HKEY_CURRENT_USER, SettingsKeyPath(app, section));
    return DeleteValue(HKEY_CURRENT_USER, SettingsKeyPath(app, section), key);
}

QList<std::pair<QString, QString>> GetAllSettings(const QString& app, const QString& section)
{
    QList<std::pair<QString, QString>> out;
    const auto key = RegKey::open(HKEY_CURRENT_USER, SettingsKeyPath(app, section));
    if (!key)
        return out;
    for (const RegValue& v : key->values())
        out.append({v.name, textOf(v)});
    return out;
}

} // namespace registry
