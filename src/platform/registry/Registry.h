#pragma once
// A small registry store: keys under the predefined roots, typed values,
// open, enumerate, read, write, delete. The per-user root is kept in
// $XDG_CONFIG_HOME/Pagrex/registry.json (default ~/.config); the other roots
// live in memory and are filled at start from facts of this machine.
// Names of keys and values compare without case, as on Windows.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace registry {

using HKEY = quintptr;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;
constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004u;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;
constexpr HKEY HKEY_DYN_DATA = 0x80000006u;

// The seven roots in search order, and the name of a root ("" for others).
const QList<HKEY>& predefinedRoots();
QString rootName(HKEY root);

enum ValueType : quint32 {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
};

struct RegValue {
    QString name; // "" is the key's default value
    quint32 type = REG_NONE;
    QString text;        // REG_SZ, REG_EXPAND_SZ
    QStringList strings; // REG_MULTI_SZ
    QByteArray bytes;    // REG_BINARY and any other type
    quint32 number = 0;  // REG_DWORD

    static RegValue String(const QString& name, const QString& text);
    static RegValue ExpandString(const QString& name, const QString& text);
    static RegValue MultiString(const QString& name, const QStringList& strings);
    static RegValue Binary(const QString& name, const QByteArray& bytes);
    static RegValue Number(const QString& name, quint32 number);

    // The size of the value's data in bytes, counted as Windows stores it.
    int dataSize() const;
    bool operator==(const RegValue&) const = default;
};

// An open key: a root and a path ("A\B\C"). Each call looks the key up
// again, so a key deleted meanwhile simply fails.
class RegKey {
public:
    // Opens an existing key; nullopt when it does not exist.
    static std::optional<RegKey> open(HKEY root, const QString& path);
    // Opens the key, creating it and its parents when missing.
    static std::optional<RegKey> create(HKEY root, const QString& path);

    HKEY root() const { return m_root; }
    const QString& path() const { return m_path; }
    bool exists() const;

    // Enumeration by index; nullopt when there are no more.
    std::optional<QString> subKeyAt(int index) const;
    std::optional<RegValue> valueAt(int index) const;
    QStringList subKeyNames() const;
    QList<RegValue> values() const;

    std::optional<RegValue> value(const QString& name) const;
    bool setValue(const RegValue& value);
    bool deleteValue(const QString& name);
    // Deletes a sub-key with everything below it.
    bool deleteSubKey(const QString& name);

private:
    RegKey(HKEY root, QString path) : m_root(root), m_path(std::move(path)) {}
    HKEY m_root;
    QString m_path;
};

// Shortcuts over RegKey.
bool KeyExistsIn(HKEY root, const QString& path);
std::optional<RegValue> ReadValue(HKEY root, const QString& path, const QString& name);
bool WriteValue(HKEY root, const QString& path, const RegValue& value);
bool DeleteValue(HKEY root, const QString& path, const QString& name);
// Deletes the key with its sub-tree; false when it does not exist.
bool DeleteKey(HKEY root, const QString& path);

// The file that holds the per-user root.
QString UserStoreFile();
// Drops every root and loads the store again: the per-user root from its
// file (as $XDG_CONFIG_HOME says now), the machine roots from this machine.
void ReloadRegistry();
// When the load of the store found its file unreadable and started the
// per-user root empty: the name the file is kept under (its name with
// ".damaged" added, or ".damaged.2", ".damaged.3" ... when earlier damaged
// stores are kept already). Answered once per load; empty otherwise.
QString TakeDamagedUserStore();

// The built-in word processor's class key: Word.Document\CurVer under the
// classes root. Called once at start.
void RegisterBuiltInWordProcessor();
// Registers the first of the candidates found on PATH as the
// system-information program (PATH of SOFTWARE\Microsoft\Shared Tools\MSINFO
// under the local-machine root); false when none is found.
bool RegisterSystemInformationProgram(const QStringList& candidates = {});

} // namespace registry
