// What the Windows timing programs share: a microsecond clock, the median
// and a pump of this thread's messages.
#pragma once
#include <windows.h>

#include <algorithm>
#include <vector>

namespace bench {

inline double now_us(LARGE_INTEGER frequency) {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1e6 / double(frequency.QuadPart);
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace bench
