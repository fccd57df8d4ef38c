// Carries an error raised inside a window procedure back to the code that
// called into it: the procedure runs its handler under guarded(), which
// records the error and answers the message; the caller rethrows it once
// the call returns (window_record::create after CreateWindowExW, and
// send_rethrowing after SendMessageW). Errors never travel through the
// system's call-back frames.
#pragma once
#include <windows.h>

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

// SendMessageW, then rethrows what the receiving handler recorded; so the
// sender sees the handler's error as if it had called it directly. Only
// for windows of this thread: the record belongs to the thread.
LRESULT send_rethrowing(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace corvelle
