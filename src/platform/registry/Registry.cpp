#include "platform/registry/Registry.h"

#include "platform/RenameNoReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <map>
#include <memory>
#include <utility>

namespace registry {

namespace {

// Damaged stores kept beside the store at most; beyond, the file stays put.
constexpr int kMaxKeptStores = 1000;

struct Node {
    QString name;
    QList<RegValue> values;
    std::map<QString, std::unique_ptr<Node>> children; // by lower-case name
};

struct Store {
    std::map<HKEY, Node> roots;
    bool loaded = false;
    QString userFile;
    QString damagedKeptAs; // set by a load that could not read the file
};

Store& store()
{
    static Store s;
    return s;
}

QStringList splitPath(const QString& path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString keyOf(const QString& name)
{
    return name.toLower();
}

QJsonObject valueToJson(const RegValue& v)
{
    QJsonObject o;
    o[QStringLiteral("name")] = v.name;
    o[QStringLiteral("type")] = qint64(v.type);
    switch (v.type) {
    case REG_SZ:
    case REG_EXPAND_SZ: o[QStringLiteral("data")] = v.text; break;
    case REG_MULTI_SZ: o[QStringLiteral("data")] = QJsonArray::fromStringList(v.strings); break;
    case REG_DWORD: o[QStringLiteral("data")] = qint64(v.number); break;
    default: o[QStringLiteral("data")] = QString::fromLatin1(v.bytes.toHex()); break;
    }
    return o;
}

RegValue valueFromJson(const QJsonObject& o)
{
    RegValue v;
    v.name = o.value(QStringLiteral("name")).toString();
    v.type = quint32(o.value(QStringLiteral("type")).toInteger());
    const QJsonValue d = o.value(QStringLiteral("data"));
    switch (v.type) {
    case REG_SZ:
    case REG_EXPAND_SZ: v.text = d.toString(); break;
    case REG_MULTI_SZ:
        for (const QJsonValue& s : d.toArray())
            v.strings << s.toString();
        break;
    case REG_DWORD: v.number = quint32(d.toInteger()); break;
    default: v.bytes = QByteArray::fromHex(d.toString().toLatin1()); break;
    }
    return v;
}

QJsonObject nodeToJson(const Node& n)
{
    QJsonObject o;
    o[QStringLiteral("name")] = n.name;
    QJsonArray values;
    for (const RegValue& v : n.values)
        values.append(valueToJson(v));
    o[QStringLiteral("values")] = values;
    QJsonArray keys;
    for (const auto& [k, child] : n.children)
        keys.append(nodeToJson(*child));
    o[QStringLiteral("keys")] = keys;
    return o;
}

void nodeFromJson(const QJsonObject& o, Node& n)
{
    n.name = o.value(QStringLiteral("name")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("values")).toArray())
        n.values << valueFromJson(v.toObject());
    for (const QJsonValue& k : o.value(QStringLiteral("keys")).toArray()) {
        auto child = std::make_unique<Node>();
        nodeFromJson(k.toObject(), *child);
        if (!child->name.isEmpty())
            n.children[keyOf(child->name)] = std::move(child);
    }
}

void loadUserRoot(Store& s)
{
    Node& root = s.roots[HKEY_CURRENT_USER];
    QFile f(s.userFile);
    if (!f.exists())
        return;
    QJsonParseError err{};
    QJsonDocument doc;
    if (f.open(QIODevice::ReadOnly)) {
        doc = QJsonDocument::fromJson(f.readAll(), &err);
        f.close();
    }
    if (!doc.isObject() || err.error != QJsonParseError::NoError) {
        // Keep the damaged file for the user under a name of its own (".damaged",
        // then ".damaged.2", ".damaged.3" ...; a kept file is never replaced);
        // start with an empty root. When it cannot be moved, the folder cannot
        // be written either, so the file stays as it is where it is.
        s.damagedKeptAs = s.userFile;
        for (int n = 1; n <= kMaxKeptStores; ++n) {
            const QString keep = s.userFile + QStringLiteral(".damaged")
                                 + (n > 1 ? QStringLiteral(".") + QString::number(n) : QString());
            const platform::RenameResult r = platform::RenameNoReplace(s.userFile, keep);
            if (r == platform::RenameResult::NameTaken)
                continue;
            if (r == platform::RenameResult::Done)
                s.damagedKeptAs = keep;
            break;
        }
        return;
    }
    nodeFromJson(doc.object(), root);
}

bool saveUserRoot(Store& s)
{
    QDir().mkpath(QFileInfo(s.userFile).absolutePath());
    QSaveFile f(s.userFile);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray json = QJsonDocument(nodeToJson(s.roots[HKEY_CURRENT_USER])).toJson(QJsonDocument::Indented);
    // commit() does not see a short write of buffered data: flush() does.
    if (f.write(json) != json.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

Store& loaded()
{
    Store& s = store();
    // A changed config folder (each test has its own) means another store.
    if (!s.loaded || s.userFile != UserStoreFile()) {
        s.loaded = true;
        s.roots.clear();
        for (HKEY r : predefinedRoots())
            s.roots[r];
        s.userFile = UserStoreFile();
        s.damagedKeptAs.clear();
        loadUserRoot(s);
        RegisterSystemInformationProgram();
    }
    return s;
}

Node* findNode(HKEY root, const QString& path)
{
    Store& s = loaded();
    auto it = s.roots.find(root);
    if (it == s.roots.end())
        return nullptr;
    Node* n = &it->second;
    for (const QString& part : splitPath(path)) {
        auto c = n->children.find(keyOf(part));
        if (c == n->children.end())
            return nullptr;
        n = c->second.get();
    }
    return n;
}

Node* createNode(HKEY root, const QString& path, bool& created)
{
    created = false;
    Store& s = loaded();
    auto it = s.roots.find(root);
    if (it == s.roots.end())
        return nullptr;
    Node* n = &it->second;
    for (const QString& part : splitPath(path)) {
        auto& slot = n->children[keyOf(part)];
        if (!slot) {
            slot = std::make_unique<Node>();
            slot->name = part;
            created = true;
        }
        n = slot.get();
    }
    return n;
}

// Persists the per-user root after a change under it.
bool changed(HKEY root)
{
    return root == HKEY_CURRENT_USER ? saveUserRoot(store()) : true;
}

int valueIndex(const Node& n, const QString& name)
{
    for (int i = 0; i < n.values.size(); ++i)
        if (n.values.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

// --- RegValue ---------------------------------------------------------------

RegValue RegValue::String(const QString& name, const QString& text)
{
    RegValue v;
    v.name = name;
    v.type = REG_SZ;
    v.text = text;
    return v;
}

RegValue RegValue::ExpandString(const QString& name, const QString& text)
{
    RegValue v = String(name, text);
    v.type = REG_EXPAND_SZ;
    return v;
}

RegValue RegValue::MultiString(const QString& name, const QStringList& strings)
{
    RegValue v;
    v.name = name;
    v.type = REG_MULTI_SZ;
    v.strings = strings;
    return v;
}

RegValue RegValue::Binary(const QString& name, const QByteArray& bytes)
{
    RegValue v;
    v.name = name;
    v.type = REG_BINARY;
    v.bytes = bytes;
    return v;
}

RegValue RegValue::Number(const QString& name, quint32 number)
{
    RegValue v;
    v.name = name;
    v.type = REG_DWORD;
    v.number = number;
    return v;
}

int RegValue::dataSize() const
{
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: return int((text.size() + 1) * 2);
    case REG_MULTI_SZ: {
        int n = 1;
        for (const QString& s : strings)
            n += int(s.size()) + 1;
        return n * 2;
    }
    case REG_DWORD: return 4;
    default: return int(bytes.size());
    }
}

// --- Roots ------------------------------------------------------------------

const QList<HKEY>& predefinedRoots()
{
    static const QList<HKEY> roots{HKEY_CLASSES_ROOT,     HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE, HKEY_USERS,
                                   HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};
    return roots;
}

QString rootName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    case HKEY_PERFORMANCE_DATA: return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case HKEY_CURRENT_CONFIG: return QStringLiteral("HKEY_CURRENT_CONFIG");
    case HKEY_DYN_DATA: return QStringLiteral("HKEY_DYN_DATA");
    default: return QString();
    }
}

QString UserStoreFile()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/Pagrex/registry.json");
}

void ReloadRegistry()
{
    store().loaded = false;
    loaded();
}

QString TakeDamagedUserStore()
{
    return std::exchange(loaded().damagedKeptAs, QString());
}

// --- RegKey -----------------------------------------------------------------

std::optional<RegKey> RegKey::open(HKEY root, const QString& path)
{
    if (!findNode(root, path))
        return std::nullopt;
    return RegKey(root, path);
}

std::optional<RegKey> RegKey::create(HKEY root, const QString& path)
{
    bool created = false;
    if (!createNode(root, path, created))
        return std::nullopt;
    if (created && !changed(root))
        return std::nullopt;
    return RegKey(root, path);
}

bool RegKey::exists() const
{
    return findNode(m_root, m_path) != nullptr;
}

std::optional<QString> RegKey::subKeyAt(int index) const
{
    const Node* n = findNode(m_root, m_path);
    if (!n || index < 0 || index >= int(n->children.size()))
        return std::nullopt;
    auto it = n->children.begin();
    std::advance(it, index);
    return it->second->name;
}

std::optional<RegValue> RegKey::valueAt(int index) const
{
    const Node* n = findNode(m_root, m_path);
    if (!n || index < 0 || index >= n->values.size())
        return std::nullopt;
    return n->values.at(index);
}

QStringList RegKey::subKeyNames() const
{
    QStringList out;
    if (const Node* n = findNode(m_root, m_path))
        for (const auto& [k, child] : n->children)
            out << child->name;
    return out;
}

QList<RegValue> RegKey::values() const
{
    const Node* n = findNode(m_root, m_path);
    return n ? n->values : QList<RegValue>{};
}

std::optional<RegValue> RegKey::value(const QString& name) const
{
    const Node* n = findNode(m_root, m_path);
    if (!n)
        return std::nullopt;
    const int i = valueIndex(*n, name);
    if (i < 0)
        return std::nullopt;
    return n->values.at(i);
}

bool RegKey::setValue(const RegValue& value)
{
    Node* n = findNode(m_root, m_path);
    if (!n)
        return false;
    const int i = valueIndex(*n, value.name);
    if (i < 0)
        n->values << value;
    else
        n->values[i] = value;
    return changed(m_root);
}

bool RegKey::deleteValue(const QString& name)
{
    Node* n = findNode(m_root, m_path);
    if (!n)
        return false;
    const int i = valueIndex(*n, name);
    if (i < 0)
        return false;
    n->values.removeAt(i);
    return changed(m_root);
}

bool RegKey::deleteSubKey(const QString& name)
{
    Node* n = findNode(m_root, m_path);
    if (!n || name.isEmpty() || name.contains(QLatin1Char('\\')))
        return false;
    if (n->children.erase(keyOf(name)) == 0)
        return false;
    return changed(m_root);
}

// --- Shortcuts --------------------------------------------------------------

bool KeyExistsIn(HKEY root, const QString& path)
{
    return findNode(root, path) != nullptr;
}

std::optional<RegValue> ReadValue(HKEY root, const QString& path, const QString& name)
{
    const auto key = RegKey::open(root, path);
    return key ? key->value(name) : std::nullopt;
}

bool WriteValue(HKEY root, const QString& path, const RegValue& value)
{
    auto key = RegKey::create(root, path);
    return key && key->setValue(value);
}

bool DeleteValue(HKEY root, const QString& path, const QString& name)
{
    auto key = RegKey::open(root, path);
    return key && key->deleteValue(name);
}

bool DeleteKey(HKEY root, const QString& path)
{
    QStringList parts = splitPath(path);
    if (parts.isEmpty())
        return false;
    const QString last = parts.takeLast();
    auto parent = RegKey::open(root, parts.join(QLatin1Char('\\')));
    return parent && parent->deleteSubKey(last);
}

// --- Machine facts ----------------------------------------------------------

void RegisterBuiltInWordProcessor()
{
    WriteValue(HKEY_CLASSES_ROOT, QStringLiteral("Word.Document\\CurVer"),
               RegValue::String(QString(), QStringLiteral("Word.Document.8")));
}

bool RegisterSystemInformationProgram(const QStringList& candidates)
{
    static const QStringList defaults{QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
                                      QStringLiteral("kinfocenter"), QStringLiteral("lshw-gtk"),
                                      QStringLiteral("gnome-system-monitor")};
    for (const QString& name : candidates.isEmpty() ? defaults : candidates) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return WriteValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                              RegValue::String(QStringLiteral("PATH"), path));
    }
    return false;
}

} // namespace registry
