#pragma once
// The paint editor's undo ring: eleven slots, each a picture with the
// canvas's outer size (twips, width and height kept apart). The slots from
// oldest forward to newest (wrapping from 10 to 0) are valid; index is the
// slot of the picture now shown, so at most ten steps can be undone.

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

namespace imaging {

class UndoRing {
public:
    static constexpr int16_t kSlots = 11;

    struct Slot {
        QImage picture;
        QSize outerTwips;
    };

    // All indexes to 0, only slot 0 left, holding this picture and size.
    void reset(const QImage& picture, QSize outerTwips);
    // One snapshot into the slot after the current one.
    void push(const QImage& picture, QSize outerTwips);
    // One step back; the slot now current. Only when canUndo().
    const Slot& stepBack();

    bool canUndo() const { return m_UndoIndex != m_UndoOldest; }
    int16_t index() const { return m_UndoIndex; }
    int16_t newest() const { return m_UndoNewest; }
    int16_t oldest() const { return m_UndoOldest; }
    // Slots created so far (a slot is created the first time the ring reaches it).
    int slotCount() const { return int(m_Slots.size()); }
    const Slot& slot(int i) const { return m_Slots.at(size_t(i)); }

private:
    static int16_t next(int16_t i) { return i == kSlots - 1 ? 0 : int16_t(i + 1); }
    static int16_t prev(int16_t i) { return i == 0 ? int16_t(kSlots - 1) : int16_t(i - 1); }

    std::vector<Slot> m_Slots{Slot{}};
    int16_t m_UndoIndex = 0;
    int16_t m_UndoNewest = 0;
    int16_t m_UndoOldest = 0;
};

} // namespace imaging
