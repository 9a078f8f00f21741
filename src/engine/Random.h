#pragma once
// The one seedable random source of the game. Integer ranges take the minimum inclusive and
// the maximum exclusive; float ranges include both ends.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // An integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();

private:
    static std::mt19937_64& Generator();
};

}  // namespace engine
