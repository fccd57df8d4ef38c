#include "ruler/auto_scroll_worker.h"

namespace corvelle {

worker_thread::~worker_thread() { stop(); }

bool worker_thread::start(LPTHREAD_START_ROUTINE run, void* argument) {
    if (!stop_event_) return false;
    thread_.reset(CreateThread(nullptr, 0, run, argument, 0, nullptr));
    return bool(thread_);
}

void worker_thread::stop() {
    if (!thread_) return;
    SetEvent(stop_event_.get());
    // The run routine only waits on events and posts, so it ends promptly;
    // a bounded wait could free its object while it still runs.
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
}

auto_scroll_worker::auto_scroll_worker(HWND window, UINT step_message) : window_(window), step_message_(step_message) {
    if (running_ && handled_) thread_.start(run, this);
}

void auto_scroll_worker::resume(scroll_directions d, int zoom) {
    directions_ = d;
    zoom_ = zoom;
    paused_ = false;
    SetEvent(running_.get());
}

void auto_scroll_worker::pause() {
    if (paused_) return;
    ResetEvent(running_.get());
    paused_ = true;
}

bool auto_scroll_worker::take_step(scroll_directions& d, int& zoom) {
    if (paused_) return false;
    d = directions_;
    zoom = zoom_;
    return true;
}

void auto_scroll_worker::step_done() { SetEvent(handled_.get()); }

DWORD WINAPI auto_scroll_worker::run(void* self) {
    auto& w = *static_cast<auto_scroll_worker*>(self);
    const HANDLE stop = w.thread_.stop_event();
    const HANDLE stop_or_running[] = {stop, w.running_.get()};
    const HANDLE stop_or_handled[] = {stop, w.handled_.get()};
    for (;;) {
        // Paused: sleeps until resumed or stopped; a stop wins.
        if (WaitForMultipleObjects(2, stop_or_running, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) break;
        if (WaitForSingleObject(stop, auto_scroll_period_ms) != WAIT_TIMEOUT) break;
        if (WaitForSingleObject(w.running_.get(), 0) != WAIT_OBJECT_0) continue;  // paused meanwhile
        if (!PostMessageW(w.window_, w.step_message_, 0, 0)) continue;
        // Until the view has handled it, input gets the thread's time.
        if (WaitForMultipleObjects(2, stop_or_handled, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) break;
    }
    return 0;
}

}  // namespace corvelle
