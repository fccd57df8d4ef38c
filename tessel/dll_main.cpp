// The library's entry points: classes registered on the first process
// attach, unregistered on the last detach.
#include "tessel/library.h"
#include "tessel/tessel.h"

// Classes are registered once however often attach is counted, and go away when the count returns
// to zero.
extern "C" __declspec(dllexport) BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    using namespace tessel;
    library_state& lib = library();
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            lib.module = module;
            if (!lib.registered) {
                // register_classes has already undone a partial registration when it answers
                // false, so refusing the load here leaves registered false.
                if (!register_classes(module)) return FALSE;
                lib.registered = true;
            }
            ++lib.attach_count;
            return TRUE;
        case DLL_PROCESS_DETACH:
            // registered is cleared with the classes, so a later attach would register them again.
            if (--lib.attach_count == 0) {
                unregister_classes(module);
                lib.registered = false;
            }
            lib.module = nullptr;
            return TRUE;
        default:
            return TRUE;
    }
}

int WINAPI tessel_initialize(void) { return 1; }
