// An edit field's selection with its sides, as EM_SETSEL(anchor, caret)
// makes it: the caret stands at `caret`, so a selection made leftwards has
// anchor > caret, and an empty one has anchor = caret.
#pragma once

namespace corvelle {

struct edit_selection {
    int anchor = 0, caret = 0;
    friend bool operator==(const edit_selection& a, const edit_selection& b) {
        return a.anchor == b.anchor && a.caret == b.caret;
    }
};

}  // namespace corvelle
