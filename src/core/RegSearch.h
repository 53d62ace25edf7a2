#pragma once
// Depth-first search over a registry sub-tree matching key names, value
// names and value data; KeyExists tells whether a class key holds a value.

#include "platform/registry/Registry.h"

#include <QObject>
#include <QString>

// The answer of the last KeyExists; set by a search that reads a value
// while value data is searched.
extern bool gKeyFound;

class clsRegSearch : public QObject {
    Q_OBJECT
public:
    enum SearchFlag { MatchValueNames = 1, MatchValueData = 2, WholeText = 4 };

    explicit clsRegSearch(QObject* parent = nullptr);
    ~clsRegSearch() override;

    void setSubKey(const QString& path) { m_subKey = path; }
    void setSearchString(const QString& text) { m_searchString = text; }
    void setSearchFlags(int flags) { m_flags = flags; }
    void setRootKey(registry::HKEY root) { m_root = root; } // 0 = all seven roots

    void DoSearch();
    void StopSearch() { m_stop = 1; }

    // The text of a value as the search reports it.
    static QString ValueText(const registry::RegValue& value);

signals:
    void SearchKeyChanged(const QString& keyPath);
    void SearchFound(const QString& rootName, const QString& keyPath, const QString& valueText, int kind);
    void SearchFinished(long stopFlag);

private:
    bool matches(const QString& text) const;
    void searchValues(registry::HKEY root, const QString& path);
    void searchSubKeys(registry::HKEY root, const QString& path);

    registry::HKEY m_root = 0;
    QString m_subKey;
    QString m_searchString;
    int m_flags = 0;
    long m_stop = 0;
};

// Sets gKeyFound to whether the key under the classes root, or one of its
// sub-keys, holds at least one value.
void KeyExists(const QString& keyPath);
