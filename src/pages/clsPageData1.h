#pragma once
// The page editor's data source: one fully fetched row set of PageData,
// chosen at creation by the hand-over flags, offered as data member "Primary".

#include "platform/rowset/RowSet.h"

#include <QObject>
#include <cstdint>
#include <memory>

// The current record count of the open page data source.
extern int32_t gPageRecordCount;

namespace pages {
// The bell at either end of the pages.
void Beep();
} // namespace pages

class clsPageData1 : public QObject {
    Q_OBJECT
public:
    // Opens the row set; throws VbException when the database fails.
    explicit clsPageData1(QObject* parent = nullptr);
    ~clsPageData1() override;

    int16_t RecordCountAtLoad = 0;

    long AbsolutePosition() const;
    void AddNew();
    void Delete();
    void Requery();
    void Update();
    void Cancel();
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // "Primary" hands out the row set; any other name nothing.
    platform::RowSet* DataMember(const QString& name);
    platform::RowSet& rows() { return *m_rs; }

signals:
    void MoveComplete();
    // The data member named here was re-read; bound fields rebind.
    void DataMemberChanged(const QString& name);

private:
    void refreshCount();
    std::unique_ptr<platform::RowSet> m_rs;
};
