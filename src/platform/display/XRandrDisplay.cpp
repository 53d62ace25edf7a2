#include "platform/display/Display.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform {

namespace {

// One display connection for the span of one call.
class XConnection {
public:
    XConnection() : m_dpy(XOpenDisplay(nullptr)) {}
    ~XConnection()
    {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    Display* get() const { return m_dpy; }

private:
    Display* m_dpy;
};

class XRandrDisplay : public DisplayBackend {
public:
    std::optional<QSize> desktopSize() override
    {
        XConnection x;
        if (!x.get())
            return std::nullopt;
        const int screen = DefaultScreen(x.get());
        return QSize(DisplayWidth(x.get(), screen), DisplayHeight(x.get(), screen));
    }

    SwitchResult setDesktopSize(const QSize& size) override
    {
        XConnection x;
        if (!x.get())
            return SwitchResult::Failed;
        int eventBase = 0;
        int errorBase = 0;
        if (!XRRQueryExtension(x.get(), &eventBase, &errorBase))
            return SwitchResult::Failed;
        const Window root = DefaultRootWindow(x.get());
        XRRScreenConfiguration* config = XRRGetScreenInfo(x.get(), root);
        if (!config)
            return SwitchResult::Failed;
        int count = 0;
        XRRScreenSize* sizes = XRRConfigSizes(config, &count);
        int index = -1;
        for (int i = 0; i < count; ++i)
            if (sizes[i].width == size.width() && sizes[i].height == size.height()) {
                index = i;
                break;
            }
        SwitchResult result = SwitchResult::Failed;
        if (index >= 0) {
            Rotation rotation = 0;
            XRRConfigCurrentConfiguration(config, &rotation);
            if (XRRSetScreenConfig(x.get(), config, root, index, rotation, CurrentTime) == RRSetConfigSuccess)
                result = SwitchResult::Changed;
            XSync(x.get(), False);
        }
        XRRFreeScreenConfigInfo(config);
        return result;
    }
};

} // namespace

std::unique_ptr<DisplayBackend> makeXRandrDisplay()
{
    return std::make_unique<XRandrDisplay>();
}

DisplayBackend& DisplayBackend::real()
{
    static const std::unique_ptr<DisplayBackend> xrandr = makeXRandrDisplay();
    return *xrandr;
}

DisplayBackend& displayBackend()
{
    return DisplayBackend::current();
}

} // namespace platform
