/*
 * Checks the request at full pointer width, so narrowing to int cannot wrap a huge value into
 * range.
 */
#include "tessel/core/dpi_scaling.h"

#include "tessel/tessel.h"

namespace tessel {

std::optional<int> accepted_dpi(uintptr_t requested) {
    if (requested == 0) return standard_dpi;
    if (requested < TESSEL_DPI_MIN || requested > TESSEL_DPI_MAX) return std::nullopt;
    return int(requested);
}

}  // namespace tessel
