// Truncating division by a fixed positive count, as a multiplication
// corrected to the exact quotient: the rows of a field all divide by
// their width, and a hardware division costs as much as filling a dozen
// pixels. Internal to the strip renderers.
#pragma once
#include <cstdint>

namespace tessel {

class count_divider {
public:
    explicit count_divider(int count)
        : count_(count), inverse_(1.0 / count), magic_(count <= small_count ? (uint64_t(1) << 40) / uint64_t(count) + 1 : 0) {}
    // x / count rounded toward zero, as the built-in division gives it.
    int32_t operator()(int32_t x) const {
        // Channel spans by a count of at most 2^16: the multiplication
        // overshoots |x| / count by less than |x| / 2^40 < 2^-16 <= 1 /
        // count, too little to pass the next integer. Truncation toward
        // zero is symmetric, so the sign is put back afterwards.
        const uint32_t magnitude = x < 0 ? 0u - uint32_t(x) : uint32_t(x);
        if (magic_ && magnitude < uint32_t(small_span)) {
            const int32_t q = int32_t(uint64_t(magnitude) * magic_ >> 40);
            return x < 0 ? -q : q;
        }
        int64_t q = int64_t(x * inverse_);  // within one of the quotient
        const int64_t r = int64_t(x) - q * count_;
        if (x >= 0)
            q += int(r >= count_) - int(r < 0);
        else
            q += int(r > 0) - int(r <= -count_);
        return int32_t(q);
    }

private:
    static constexpr int small_count = 1 << 16;
    static constexpr int32_t small_span = 1 << 24;
    int64_t count_;
    double inverse_;
    uint64_t magic_;  // ceil-ish 2^40 / count for small counts, else 0
};

}  // namespace tessel
