#pragma once
// The generator's own pseudo-random numbers: splitmix64, so that a seed gives the same
// database on every platform and library version.

#include <cstdint>
#include <string>
#include <vector>

namespace manad::gendb {

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // The next 64 random bits.
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A whole number in [low, high]; low when high < low.
    std::int64_t between(std::int64_t low, std::int64_t high) {
        if (high <= low) return low;
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<std::int64_t>(next() % span);
    }

    // True with the given chance in percent.
    bool percent(int chance) { return between(0, 99) < chance; }

    // One element of a non-empty list.
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(between(0, static_cast<std::int64_t>(items.size()) - 1))];
    }

    // A string of `count` decimal digits.
    std::string digits(int count) {
        std::string s;
        for (int i = 0; i < count; ++i) s += static_cast<char>('0' + between(0, 9));
        return s;
    }

    // An independent stream for one part of the data, so that adding rows to one table
    // does not shift every table generated after it.
    Random fork(std::uint64_t salt) { return Random(next() ^ (salt * 0xD1B54A32D192ED03ULL)); }

private:
    std::uint64_t m_state;
};

}  // namespace manad::gendb
