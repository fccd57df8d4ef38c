#include "tessel/core/vector_level.h"

#include <atomic>
#include <cpuid.h>

namespace tessel {

namespace {

// Extended register state the system saves on a task switch (XCR0).
unsigned long long enabled_register_state() {
    unsigned eax, edx;
    __asm__ volatile("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
    return (static_cast<unsigned long long>(edx) << 32) | eax;
}

vector_level detect() {
    unsigned eax, ebx, ecx, edx;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_SSSE3)) return vector_level::portable;
    // AVX2 needs the instructions and a system that keeps the upper
    // halves of the registers (XMM and YMM state enabled through XSAVE).
    const bool avx_usable = (ecx & bit_OSXSAVE) && (ecx & bit_AVX) && (enabled_register_state() & 6) == 6;
    if (avx_usable && __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) && (ebx & bit_AVX2)) return vector_level::avx2;
    return vector_level::ssse3;
}

std::atomic<vector_level> limit{vector_level::avx2};

}  // namespace

vector_level vector_level_in_use() {
    static const vector_level detected = detect();
    const vector_level cap = limit.load(std::memory_order_relaxed);
    return detected < cap ? detected : cap;
}

void set_vector_limit(vector_level cap) { limit.store(cap, std::memory_order_relaxed); }

}  // namespace tessel
