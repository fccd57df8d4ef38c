// How a copy waits out another program holding the clipboard open for a
// moment (clipboard managers, remote-desktop clients): short pauses
// between attempts, growing a little, never past a bound that keeps the
// window from freezing for longer.
#pragma once

namespace corvelle {

constexpr unsigned clipboard_wait_bound_ms = 500;

// The pause before the next attempt at opening the clipboard, after
// `failed` attempts (at least one), the first of them `elapsed_ms` ago;
// 0 once the bound is reached and the copy gives up.
unsigned clipboard_retry_pause(unsigned failed, unsigned elapsed_ms);

}  // namespace corvelle
