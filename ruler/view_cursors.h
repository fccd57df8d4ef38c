// The cursors the capture view shows: the eyedropper and ruler crosses
// made at run time, the arrow, and the hand and zoom glasses from the
// program's resources.
#pragma once
#include <windows.h>

#include "ruler/core/view_tools.h"
#include "handles/handles.h"

namespace corvelle {

class view_cursors {
public:
    explicit view_cursors(HINSTANCE resources);

    // Sets the cursor; view_cursor::unchanged leaves it alone.
    void show(view_cursor which) const;
    HCURSOR handle(view_cursor which) const;

private:
    HINSTANCE resources_;
    cursor_handle eyedropper_;
    cursor_handle ruler_;
};

}  // namespace corvelle
