#include "tessel/controls.h"

namespace tessel {

const control_class* find_control_class(const char* name) {
    // An atom in place of a name matches none of ours.
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    for (const control_class& c : control_classes)
        if (lstrcmpiA(name, c.name) == 0) return &c;
    return nullptr;
}

}  // namespace tessel
