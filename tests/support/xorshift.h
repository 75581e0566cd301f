// The pseudo-random generator of the tests and their generated levels: xorshift32 gives the same
// sequence on every platform and library (the standard distributions do not), so a seed names
// one run or one level everywhere.
#pragma once

#include <cstdint>

struct XorShift32 {
    uint32_t state;  // the seed to start with; never 0 (the sequence would stay 0)

    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(n)) : 0; }  // 0 .. n-1
    int32_t Range(int32_t low, int32_t high) {  // low .. high inclusive
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
        return static_cast<int32_t>(low + static_cast<int64_t>(Next() % span));
    }
};
