#include "app/core/clipboard_wait.h"

#include <algorithm>

namespace corvelle {

namespace {

// A hold that ends is noticed within the longest pause.
constexpr unsigned first_pause_ms = 5;
constexpr unsigned longest_pause_ms = 40;

}  // namespace

unsigned clipboard_retry_pause(unsigned failed, unsigned elapsed_ms) {
    if (elapsed_ms >= clipboard_wait_bound_ms) return 0;
    const unsigned doublings = std::min(failed > 0 ? failed - 1 : 0u, 3u);
    const unsigned pause = std::min(first_pause_ms << doublings, longest_pause_ms);
    return std::min(pause, clipboard_wait_bound_ms - elapsed_ms);
}

}  // namespace corvelle
