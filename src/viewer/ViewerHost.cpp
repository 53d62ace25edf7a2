#include "viewer/ViewerHost.h"

namespace viewer {

ViewerHost& host()
{
    static ViewerHost h;
    return h;
}

} // namespace viewer
