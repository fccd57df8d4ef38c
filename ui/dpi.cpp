#include "ui/dpi.h"

#include "handles/handles.h"

namespace corvelle {

// The system DPI does not change while a program runs, and every window
// lays itself out from it: read it once.
int screen_dpi() {
    static const int dpi = [] {
        const window_dc screen(nullptr);
        const int d = screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : base_dpi;
        return d > 0 ? d : base_dpi;
    }();
    return dpi;
}

}  // namespace corvelle
