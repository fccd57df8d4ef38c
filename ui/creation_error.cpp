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

}  // namespace corvelle
