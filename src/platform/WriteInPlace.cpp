#include "platform/WriteInPlace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool WriteInPlace(QFileDevice& file, qint64 offset, const char* data, qint64 size)
{
    const int fd = file.handle();
    struct stat before {};
    if (fd < 0 || offset < 0 || size < 0 || ::fstat(fd, &before) != 0)
        return false;
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        offset += n;
        size -= n;
    }
    // A clock that ticks coarsely can leave the time as it was: the file
    // would look unchanged to whoever compares its times. Only the file's
    // owner may set the time; the bytes are written either way.
    struct stat after {};
    if (::fstat(fd, &after) != 0)
        return false;
    if (after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec) {
        timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
        if (++times[1].tv_nsec == 1000000000L) {
            times[1].tv_nsec = 0;
            ++times[1].tv_sec;
        }
        (void)::futimens(fd, times);
    }
    return ::fdatasync(fd) == 0;
}

} // namespace platform
