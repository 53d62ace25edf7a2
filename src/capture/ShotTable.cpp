#include "capture/ShotTable.h"

void ShotTable::Resize(int lastRow)
{
    m_rows.resize(lastRow < 0 ? 0 : size_t(lastRow) + 1);
}
