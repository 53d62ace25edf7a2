#pragma once
// Reading pixels of the X11 root window: through a shared memory segment
// when the server offers it (a local server), else with plain image
// requests.

#include <QImage>
#include <QRegion>

typedef struct _XDisplay Display;
struct _XImage;

namespace screen {

enum class GrabMethod { SharedMemory, GetImage };

class RootGrab {
public:
    explicit RootGrab(Display* d);
    ~RootGrab();
    RootGrab(const RootGrab&) = delete;
    RootGrab& operator=(const RootGrab&) = delete;

    // w x h pixels at (x, y) of the root window; the part outside `shown`
    // (what the monitors show, inside the root) is black. A null image for a
    // size of zero or less. `used` tells how the pixels were read (GetImage
    // also when shared memory was asked for but failed).
    QImage grab(const QRegion& shown, int x, int y, int w, int h, GrabMethod method, GrabMethod* used = nullptr);

private:
    struct Shm;
    bool shmUsable();
    // The image over the segment for w x h pixels; nullptr when shared
    // memory is out of reach.
    _XImage* shmImage(int w, int h);
    void dropShm();

    Display* m_dpy;
    Shm* m_shm = nullptr;
    QImage m_last;
    bool m_shmBroken = false;
};

} // namespace screen
