#include "core/RegSearch.h"

#include <QCoreApplication>

using namespace registry;

bool gKeyFound = false;

namespace {
constexpr int kMaxName = 260;
constexpr int kMaxData = 4096;

QString cutAtNul(const QString& s)
{
    const int nul = s.indexOf(QChar(0));
    return nul < 0 ? s : s.left(nul);
}
} // namespace

clsRegSearch::clsRegSearch(QObject* parent) : QObject(parent) {}

clsRegSearch::~clsRegSearch()
{
    m_stop = 1;
}

QString clsRegSearch::ValueText(const RegValue& value)
{
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ: return cutAtNul(value.text.left(kMaxData / 2));
    case REG_MULTI_SZ: return cutAtNul(value.strings.join(QChar(0)).left(kMaxData / 2));
    case REG_BINARY: {
        QStringList bytes;
        const QByteArray data = value.bytes.left(kMaxData);
        for (char c : data)
            bytes << QStringLiteral("%1").arg(uchar(c), 2, 16, QLatin1Char('0')).toUpper();
        return bytes.join(QLatin1Char(' '));
    }
    case REG_DWORD:
        return QStringLiteral("0x%1 (%2)")
            .arg(QStringLiteral("%1").arg(value.number, 8, 16, QLatin1Char('0')).toUpper())
            .arg(value.number);
    default: return QStringLiteral("Temporary unsupported");
    }
}

bool clsRegSearch::matches(const QString& text) const
{
    if (m_flags & WholeText)
        return text.compare(m_searchString, Qt::CaseInsensitive) == 0;
    return text.contains(m_searchString, Qt::CaseInsensitive);
}

void clsRegSearch::DoSearch()
{
    if (m_root != 0) {
        if (m_flags & (MatchValueNames | MatchValueData))
            searchValues(m_root, m_subKey);
        searchSubKeys(m_root, m_subKey);
    } else {
        for (HKEY root : predefinedRoots()) {
            if (m_stop)
                break;
            searchSubKeys(root, m_subKey);
        }
    }
    emit SearchFinished(m_stop);
    m_stop = 0;
}

void clsRegSearch::searchSubKeys(HKEY root, const QString& path)
{
    if (m_stop)
        return;
    const auto key = RegKey::open(root, path);
    if (!key)
        return;
    for (int i = 0;; ++i) {
        QCoreApplication::processEvents();
        // The key may have been deleted while events ran: that ends the list.
        const auto name = key->subKeyAt(i);
        if (!name || m_stop)
            return;
        const QString sub = cutAtNul(name->left(kMaxName));
        const QString subPath = path.isEmpty() ? sub : path + QLatin1Char('\\') + sub;
        emit SearchKeyChanged(rootName(root) + QLatin1Char('\\') + subPath);
        if (matches(sub))
            emit SearchFound(rootName(root), subPath, QStringLiteral("*"), 0);
        if (m_flags & (MatchValueNames | MatchValueData))
            searchValues(root, subPath);
        searchSubKeys(root, subPath);
        if (m_stop)
            return;
    }
}

void clsRegSearch::searchValues(HKEY root, const QString& path)
{
    if (m_stop)
        return;
    const auto key = RegKey::open(root, path);
    if (!key)
        return;
    for (int i = 0;; ++i) {
        const auto value = key->valueAt(i);
        if (!value || m_stop)
            return;
        const QString name = cutAtNul(value->name.left(kMaxName));
        if ((m_flags & MatchValueNames) && matches(name))
            emit SearchFound(rootName(root), path, ValueText(*value), 1);
        if (m_flags & MatchValueData)
            gKeyFound = true;
    }
}

void KeyExists(const QString& keyPath)
{
    gKeyFound = false;
    clsRegSearch search;
    search.setRootKey(HKEY_CLASSES_ROOT);
    search.setSubKey(keyPath);
    search.setSearchFlags(clsRegSearch::MatchValueData);
    search.setSearchString(QString());
    search.DoSearch();
    search.StopSearch();
}
