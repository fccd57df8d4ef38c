// Which vector instructions the strip renderers use, found once from the
// processor. Internal to the renderers.
#pragma once

namespace tessel {

enum class vector_level {
    portable,  // the compilers' generic 16-byte vectors only
    ssse3,     // and byte shuffles: palette lookups sixteen pixels at a time
    avx2,      // and 32-byte integer vectors: everything eight pixels at a time
};

// The best level this processor (and the system saving its registers)
// offers, capped by set_vector_limit.
vector_level vector_level_in_use();

// For tests and benchmarks: caps the level of the fills started
// afterwards, so that every path can be run on one machine.
void set_vector_limit(vector_level limit);

}  // namespace tessel
