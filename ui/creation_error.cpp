#include "ui/creation_error.h"

namespace corvelle {

namespace {
// Windows are made on one thread; the slot belongs to it.
thread_local std::exception_ptr pending;
}  // namespace

void record_creation_error(std::exception_ptr error) {
    if (!pending) pending = error;  // the first error is the cause
}

void rethrow_creation_error() {
    if (!pending) return;
    std::exception_ptr error = pending;
    pending = nullptr;
    std::rethrow_exception(error);
}

LRESULT send_rethrowing(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const LRESULT result = SendMessageW(window, message, wparam, lparam);
    rethrow_creation_error();
    return result;
}

}  // namespace corvelle
