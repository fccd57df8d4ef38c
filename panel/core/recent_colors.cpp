/*
 * Keeps the list of recent colours and converts it to and from settings pairs. take holds the
 * list's rules: newest first, no duplicates, bounded length. recent_from_pairs filters the pairs
 * through key_index and code_value, then builds the list by calling take, so a loaded list obeys
 * the same rules; recent_pairs numbers the colours afresh from 0.
 */
#include "panel/core/recent_colors.h"

#include <algorithm>
#include <array>
#include <optional>

namespace corvelle {

namespace {

bool blank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring trimmed(const std::wstring& text) {
    std::size_t first = 0, end = text.size();
    while (first < end && blank(text[first])) ++first;
    while (end > first && blank(text[end - 1])) --end;
    return text.substr(first, end - first);
}

// 0..15 for "color0" to "color15" in any case, without leading zeros.
std::optional<std::size_t> key_index(const std::wstring& key) {
    static const std::wstring prefix = L"color";
    const std::wstring k = trimmed(key);
    // Leaves one or two characters after the prefix, so the std::stoi below, given digits alone,
    // can neither throw nor overflow.
    if (k.size() < prefix.size() + 1 || k.size() > prefix.size() + 2) return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const wchar_t c = k[i] >= L'A' && k[i] <= L'Z' ? wchar_t(k[i] - L'A' + L'a') : k[i];
        if (c != prefix[i]) return std::nullopt;
    }
    const std::wstring digits = k.substr(prefix.size());
    for (wchar_t c : digits)
        if (c < L'0' || c > L'9') return std::nullopt;
    if (digits.size() == 2 && digits[0] == L'0') return std::nullopt;
    const std::size_t index = std::size_t(std::stoi(digits));
    if (index >= recent_colors::capacity) return std::nullopt;
    return index;
}

int hex_digit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

std::optional<colorref> code_value(const std::wstring& value) {
    const std::wstring v = trimmed(value);
    if (v.size() != 7 || v[0] != L'#') return std::nullopt;
    int d[6];
    for (int i = 0; i < 6; ++i)
        if ((d[i] = hex_digit(v[std::size_t(i) + 1])) < 0) return std::nullopt;
    // "#0A80FF" gives 0 * 16 + 10 = 10, 8 * 16 + 0 = 128 and 15 * 16 + 15 = 255.
    return make_colorref(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]);
}

}  // namespace

void recent_colors::take(colorref colour) {
    colour &= 0xFFFFFF;
    // Removed before the insert, so taking a colour again in a full list pushes no other colour
    // out.
    colours_.erase(std::remove(colours_.begin(), colours_.end(), colour), colours_.end());
    colours_.insert(colours_.begin(), colour);
    if (colours_.size() > capacity) colours_.resize(capacity);
}

recent_colors recent_from_pairs(const std::vector<ini_pair>& pairs) {
    std::array<std::optional<std::wstring>, recent_colors::capacity> values;
    // The first pair claims its number even when its value is invalid; a later valid pair with the
    // same key does not replace it.
    for (const ini_pair& pair : pairs)
        if (const auto index = key_index(pair.first))
            if (!values[*index]) values[*index] = pair.second;
    // Each colour at its lowest key number; taken oldest first, so that the
    // lowest number ends in front.
    recent_colors list;
    std::vector<colorref> in_order;
    for (const auto& value : values) {
        // A missing or invalid value leaves no gap: with color0 bad and color1 good, color1's
        // colour comes first and recent_pairs writes it back as color0.
        const auto colour = value ? code_value(*value) : std::nullopt;
        if (colour && std::find(in_order.begin(), in_order.end(), *colour) == in_order.end()) in_order.push_back(*colour);
    }
    for (auto it = in_order.rbegin(); it != in_order.rend(); ++it) list.take(*it);
    return list;
}

std::vector<ini_pair> recent_pairs(const recent_colors& list) {
    std::vector<ini_pair> pairs;
    for (std::size_t k = 0; k < list.colours().size(); ++k) {
        color_record record;
        record.set_color(list.colours()[k]);
        pairs.emplace_back(L"color" + std::to_wstring(k), *html_code(record, html_upper_hash));
    }
    return pairs;
}

}  // namespace corvelle
