#include "pages/clsPageData1.h"

#include "core/AppState.h"
#include "core/PageTable.h"
#include "platform/sound/Sound.h"

#include <algorithm>

int32_t gPageRecordCount = 0;

namespace pages {
void Beep()
{
    sound::Bell::current().ring();
}
} // namespace pages

clsPageData1::clsPageData1(QObject* parent) : QObject(parent), m_rs(std::make_unique<platform::RowSet>())
{
    using PageTable::PageSet;
    PageSet set = PageSet::All;
    if (gAllPagesMode) {
        gAllPagesMode = false;
        set = PageSet::Project;
    } else if (gAddNotesMode) {
        gAddNotesMode = false;
        set = PageSet::NotDeleted;
    }
    m_rs->Open(gConnectString, PageTable::kTable, QStringLiteral("ID"), PageTable::pageSetQuery(set),
               PageTable::pageSetParams(set, gProjectName));
    const bool walkToStart = set == PageSet::Project;
    m_rs->onMoveComplete = [this] { emit MoveComplete(); };
    if (walkToStart && m_rs->RecordCount() > 0) {
        m_rs->MoveFirst();
        while (!m_rs->EOF_() && m_rs->Value(QStringLiteral("ID")).toLongLong() != gStartPageID)
            m_rs->MoveNext();
    }
    refreshCount();
    RecordCountAtLoad = int16_t(std::min(gPageRecordCount, int32_t(32767)));
}

clsPageData1::~clsPageData1() = default;

void clsPageData1::refreshCount()
{
    gPageRecordCount = m_rs->RecordCount();
}

long clsPageData1::AbsolutePosition() const
{
    return m_rs->AbsolutePosition();
}

platform::RowSet* clsPageData1::DataMember(const QString& name)
{
    return name == QLatin1String("Primary") ? m_rs.get() : nullptr;
}

void clsPageData1::AddNew()
{
    m_rs->AddNew();
    refreshCount();
}

void clsPageData1::Delete()
{
    m_rs->Delete();
    refreshCount();
    MoveNext();
}

void clsPageData1::Requery()
{
    m_rs->Requery();
    refreshCount();
    emit DataMemberChanged(QStringLiteral("Primary"));
    emit MoveComplete();
}

void clsPageData1::Update()
{
    m_rs->UpdateBatch();
    if (m_rs->editMode() == platform::RowSet::EditMode::Add)
        m_rs->MoveLast();
    refreshCount();
}

void clsPageData1::Cancel()
{
    m_rs->CancelUpdate();
    if (m_rs->editMode() == platform::RowSet::EditMode::Add)
        m_rs->MoveFirst();
    refreshCount();
}

void clsPageData1::MoveFirst()
{
    m_rs->MoveFirst();
}

void clsPageData1::MoveLast()
{
    m_rs->MoveLast();
}

void clsPageData1::MoveNext()
{
    const int n = m_rs->RecordCount();
    if (m_rs->AbsolutePosition() != platform::RowSet::adPosEOF && n > 0)
        m_rs->MoveNext();
    if (m_rs->AbsolutePosition() == platform::RowSet::adPosEOF && n > 0) {
        pages::Beep();
        m_rs->MoveLast();
    }
}

void clsPageData1::MovePrevious()
{
    if (m_rs->AbsolutePosition() != platform::RowSet::adPosBOF && m_rs->RecordCount() > 0)
        m_rs->MovePrevious();
    if (m_rs->AbsolutePosition() == platform::RowSet::adPosBOF && m_rs->RecordCount() > 0) {
        pages::Beep();
        m_rs->MoveFirst();
    }
}
