#include "ruler/core/ruler_figures.h"

#include <cmath>
#include <cstdlib>

namespace corvelle {

namespace {

constexpr const wchar_t* separator = L"  \u00B7  ";

std::wstring number(long long v) { return std::to_wstring(v); }

// A count of tenths as "-12.3"; a zero is never signed.
std::wstring tenths_text(long long tenths) {
    const long long whole = std::llabs(tenths);
    std::wstring s = tenths < 0 ? L"-" : L"";
    return s + number(whole / 10) + L"." + number(whole % 10);
}

// The largest t with t * t <= n.
long long integer_sqrt(long long n) {
    long long t = static_cast<long long>(std::sqrt(static_cast<double>(n)));
    while (t > 0 && t * t > n) --t;
    while ((t + 1) * (t + 1) <= n) ++t;
    return t;
}

}  // namespace

std::wstring pointer_text(const pointer_figures& p) {
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring code = L"#";
    for (int shift = 20; shift >= 0; shift -= 4) code += digits[(p.rgb >> shift) & 0xF];
    return L"x " + number(p.x) + L", y " + number(p.y) + L"  " + code;
}

std::wstring distance_text(int dx, int dy) {
    // In whole numbers: the tenths are sqrt(100 n) rounded, and a square
    // root of a whole number never ends in exactly five hundredths.
    const long long n = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
    const long long t = integer_sqrt(100 * n);
    return tenths_text(100 * n > t * t + t ? t + 1 : t);
}

std::wstring angle_text(int dx, int dy) {
    constexpr double degrees_per_radian = 57.295779513082320876798;
    const double degrees = std::atan2(-static_cast<double>(dy), static_cast<double>(dx)) * degrees_per_radian;
    long long tenths = std::llround(degrees * 10);
    // Just below the negative axis rounds to -180.0, which is 180.
    if (tenths <= -1800) tenths += 3600;
    return tenths_text(tenths);
}

std::wstring drag_text(const drag_figures& d) {
    const int dx = d.release_x - d.press_x, dy = d.release_y - d.press_y;
    return number(std::llabs(dx) + 1) + L" \u00D7 " + number(std::llabs(dy) + 1) + separator + L"\u0394x " +
           number(dx) + L", \u0394y " + number(dy) + separator + distance_text(dx, dy) + L" px at " +
           angle_text(dx, dy) + L"\u00B0";
}

std::wstring ruler_figures_text(const ruler_figures& f) {
    return joined_status_text(f.pointer ? pointer_text(*f.pointer) : std::wstring(),
                              f.drag ? drag_text(*f.drag) : std::wstring());
}

std::wstring joined_status_text(const std::wstring& figures, const std::wstring& details) {
    if (figures.empty()) return details;
    if (details.empty()) return figures;
    return figures + separator + details;
}

}  // namespace corvelle
