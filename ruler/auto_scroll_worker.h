// The thread that scrolls the capture view while a ruler selection is
// dragged past the picture's edge. It never touches the view: it asks the
// view's thread for one step, waits until the view has performed it and
// its paint, and asks again 5 ms later. Posted requests are read before
// mouse input, so a request made while the last paint was still going on
// would keep the pointer's moves waiting for as long as painting takes
// longer than the pause, as it does on a large screen. Pausing is a wait
// on an event, never a suspension, and destruction ends the thread for
// real.
#pragma once
#include <windows.h>

#include "ruler/core/auto_scroll.h"
#include "handles/handles.h"

namespace corvelle {

// A thread with a stop request; the destructor asks it to stop and waits
// until it has ended, so nothing it uses is freed under it.
class worker_thread {
public:
    worker_thread() = default;
    ~worker_thread();
    worker_thread(const worker_thread&) = delete;
    worker_thread& operator=(const worker_thread&) = delete;

    // Starts run(argument) on a new thread; false if the system made none.
    bool start(LPTHREAD_START_ROUTINE run, void* argument);
    void stop();
    // Signalled once stop() was called; the run routine waits on it.
    HANDLE stop_event() const { return stop_event_.get(); }

private:
    kernel_handle thread_;
    kernel_handle stop_event_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

class auto_scroll_worker {
public:
    // Requests go to window as step_message; the thread starts paused.
    auto_scroll_worker(HWND window, UINT step_message);
    ~auto_scroll_worker() { thread_.stop(); }
    auto_scroll_worker(const auto_scroll_worker&) = delete;
    auto_scroll_worker& operator=(const auto_scroll_worker&) = delete;

    // The view's thread only.
    void resume(scroll_directions d, int zoom);
    void pause();
    bool paused() const { return paused_; }
    // Reads a request: the step to perform, or false when the worker was
    // paused since it asked.
    bool take_step(scroll_directions& d, int& zoom);
    // The request is handled, its paint included, whatever take_step said:
    // the pause before the next one starts now.
    void step_done();

private:
    static DWORD WINAPI run(void* self);

    HWND window_;
    UINT step_message_;
    kernel_handle running_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    kernel_handle handled_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};  // one request's end
    bool paused_ = true;
    scroll_directions directions_{0, 0};
    int zoom_ = 1;
    worker_thread thread_;  // last: it ends before the members above go
};

}  // namespace corvelle
