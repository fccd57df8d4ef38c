// Palette snapping of the strip renderers' linear runs. Internal to the
// renderers.
#pragma once
#include "tessel/core/color_model.h"
#include "tessel/core/level_lookup.h"
#include "tessel/core/vector_level.h"

#include <cstdint>

namespace tessel {

struct palette_map;

// Snaps the runs of one strip or field through a map, keeping what the
// runs share (step reciprocals, level tables) from one run to the next.
class run_snapper {
public:
    explicit run_snapper(const palette_map& map);

    // The n pixels of a run whose channels (red, green, blue) start at the
    // 16.16 accumulators acc and move by step per pixel, snapped.
    void snap(pixel* out, int n, const uint32_t (&acc)[3], const uint32_t (&step)[3]);

    // The shortest run of one moving channel that can take the vector
    // lookup; no run can without vector lookups.
    int lookup_minimum() const { return lookup_minimum_; }
    // Such a run: n >= lookup_minimum() pixels, the moving channel's
    // accumulators from a by d all inside the channel range, the other two
    // channels' levels giving the cell index base. Callers that know which
    // of their runs share tables (a field's hue segments) name a slot for
    // each, 0..31; otherwise the table's slot is found from its key.
    void lookup(pixel* out, int n, int channel, int base, uint32_t a, uint32_t d, int slot = -1);
    // Whether lookups take 32-byte vectors (wide::lookup_levels), and the 16
    // colours such a lookup takes for a run.
    bool wide() const { return level_ == vector_level::avx2; }
    const pixel* level_colours(int channel, int base, int slot) { return planes_of(channel, base, slot).colours; }

    struct division_memo {
        struct entry { uint32_t den = 0; double inv = 0.0; };
        entry entries[8];
        void divide(uint32_t num, uint32_t den, uint32_t& quot, uint32_t& rem);
    };

private:
    // The level tables of a field come in few kinds (a moving channel over
    // the levels of the other two, which change every 17 rows or so), so
    // they are built once and kept in a small direct-mapped table. The
    // byte planes are only built for the 16-byte lookup.
    const level_planes& planes_of(int channel, int base, int slot) {
        const int key = channel << 12 | base;
        if (slot < 0) slot = int((uint32_t(key) * 2654435761u) >> 27);
        if (keys_[slot] != key) build_planes(slot, key, channel, base);
        return planes_[slot];
    }
    void build_planes(int slot, int key, int channel, int base);

    static constexpr int table_slots = 32;
    const palette_map& map_;
    const vector_level level_;
    const int lookup_minimum_;
    division_memo memo_;
    int keys_[table_slots];
    level_planes planes_[table_slots];
};

}  // namespace tessel
