#pragma once

#include <cstdint>

namespace kbc::bench {

// splitmix64: tiny, fast and the same on every platform and library, unlike the
// distributions of <random>.
class Random {
public:
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A number in [0, bound).
    int below(int bound) { return int(next() % std::uint64_t(bound)); }

private:
    std::uint64_t state_ = 0x4B42432D42454E43ull;
};

} // namespace kbc::bench
