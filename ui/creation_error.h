// Carries an error raised inside a window procedure during creation back
// to the code that called CreateWindowExW: the procedure records it and
// fails the creation; window_record::create rethrows it. Errors never
// travel through the system's call-back frames.
#pragma once
#include <exception>

namespace corvelle {

void record_creation_error(std::exception_ptr error);
// Rethrows and forgets the recorded error, if any.
void rethrow_creation_error();

// Runs body; an exception is recorded and on_error's value returned.
template <typename Result, typename Body>
Result guarded(Result on_error, Body body) {
    try {
        return body();
    } catch (...) {
        record_creation_error(std::current_exception());
        return on_error;
    }
}

}  // namespace corvelle
