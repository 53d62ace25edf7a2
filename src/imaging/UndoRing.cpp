#include "imaging/UndoRing.h"

namespace imaging {

void UndoRing::reset(const QImage& picture, QSize outerTwips)
{
    m_UndoIndex = m_UndoNewest = m_UndoOldest = 0;
    m_Slots.clear();
    m_Slots.push_back(Slot{picture, outerTwips});
}

void UndoRing::push(const QImage& picture, QSize outerTwips)
{
    m_UndoIndex = next(m_UndoIndex);
    if (size_t(m_UndoIndex) >= m_Slots.size())
        m_Slots.resize(size_t(m_UndoIndex) + 1);
    m_Slots[size_t(m_UndoIndex)] = Slot{picture, outerTwips};
    m_UndoNewest = m_UndoIndex;
    if (m_UndoOldest == m_UndoIndex)
        m_UndoOldest = next(m_UndoOldest);
}

const UndoRing::Slot& UndoRing::stepBack()
{
    m_UndoIndex = prev(m_UndoIndex);
    return m_Slots[size_t(m_UndoIndex)];
}

} // namespace imaging
