#include "imaging/PictureReadLimit.h"

#include <QImageReader>
#include <algorithm>
#include <climits>
#include <unistd.h>

void AllowLargePictures()
{
    constexpr long long kQtDefaultMb = 128;
    const long long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    const long long halfMb = pages > 0 && pageSize > 0 ? pages / 2 * pageSize / (1024 * 1024) : 0;
    QImageReader::setAllocationLimit(int(std::clamp(halfMb, kQtDefaultMb, (long long)INT_MAX)));
}
