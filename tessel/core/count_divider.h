// Truncating division by a fixed positive count, as a multiplication
// corrected to the exact quotient: the rows of a field all divide by
// their width, and a hardware division costs as much as filling a dozen
// pixels. Internal to the strip renderers.
#pragma once
#include <cstdint>

namespace tessel {

class count_divider {
public:
    explicit count_divider(int count) : count_(count), inverse_(1.0 / count) {}
    // x / count rounded toward zero, as the built-in division gives it.
    int32_t operator()(int32_t x) const {
        int64_t q = int64_t(x * inverse_);  // within one of the quotient
        const int64_t r = int64_t(x) - q * count_;
        if (x >= 0)
            q += int(r >= count_) - int(r < 0);
        else
            q += int(r > 0) - int(r <= -count_);
        return int32_t(q);
    }

private:
    int64_t count_;
    double inverse_;
};

}  // namespace tessel
