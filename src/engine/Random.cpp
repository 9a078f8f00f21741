/*
 * Draws all come from one generator, seeded from the system's random device on first use; Seed
 * restarts its sequence, so the same calls after it repeat.
 */
#include "engine/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // This distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Draw on a fine integer grid so both ends can come up.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> d(0, steps);
    return min + (max - min) * (static_cast<float>(d(Generator())) / steps);
}

float Random::Value() { return Range(0.f, 1.f); }

}  // namespace engine
