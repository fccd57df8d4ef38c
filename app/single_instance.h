// One program per desktop of a user's session. The first start claims a
// named mutex for its whole life, so two starts at the same moment cannot
// both miss each other; a later start waits, bounded, for the first one's
// window and brings it to the front.
#pragma once
#include "handles/handles.h"

#include <windows.h>

namespace corvelle {

class instance_claim {
public:
    // Claims the program's place, or waits for the program holding it and
    // brings that one to the front (then owns() is false). A program that
    // died holding it leaves the place to this start.
    instance_claim();
    ~instance_claim();
    instance_claim(const instance_claim&) = delete;
    instance_claim& operator=(const instance_claim&) = delete;

    bool owns() const { return owns_; }
    // The main window is made and shown: later starts may bring it forward.
    void started();

private:
    kernel_handle mutex_;
    kernel_handle started_;  // set once the owner's window is shown
    bool owns_ = false;
};

}  // namespace corvelle
