#pragma once
// The bounds of everything the save files hold. A value outside them cannot come from play
// (each lies far beyond what years of play reach, and well inside what the game's arithmetic
// and its screens handle in time), so a file holding one is a bad file. docs/CONTENT.md lists
// them with their reasons.

#include <cstddef>
#include <cstdint>

#include "economy/TableContent.h"

namespace save_limits {

inline constexpr std::size_t kMaxFileBytes = 16u << 20;  // a late game's pair is about 110 KB
inline constexpr int kMaxDepth = 16;                     // the records nest 4 deep

// Amounts: gold, gold per second, yields and costs, as decimal texts.
inline constexpr std::size_t kMaxAmountDigits = 10000;

// Islands.
inline constexpr int kMaxIslands = table_content::kIslandCount;
inline constexpr std::int32_t kMaxLevel = 1000000;
inline constexpr std::int32_t kMinMinions = 1;
inline constexpr std::int32_t kMaxMinions = table_content::kMaxMinions;
inline constexpr double kMinCycleSeconds = 1;  // gold per second divides by the whole seconds
inline constexpr double kMaxCycleSeconds = 86400;
inline constexpr std::int32_t kMaxPercent = 1000000;  // bonusGold and CostDiminish summed

// The player's counters: villagers, happiness, tickets.
inline constexpr std::int32_t kMaxCounter = 2000000000;
inline constexpr std::int32_t kMaxQuestLevel = table_content::kQuestCount;  // the chain done

// Lists and texts.
inline constexpr std::size_t kMaxSlots = 1000;     // unlockCharacters
inline constexpr std::size_t kMaxObjects = 10000;  // saved map objects and free garbage spots
inline constexpr std::size_t kMaxNameBytes = 200;  // a villager's or a map object's name
inline constexpr double kMaxCoordinate = 100000;   // positions and Euler angles

// The save both files of a pair carry.
inline constexpr std::int64_t kMaxGeneration = std::int64_t{1} << 53;  // exact as a JSON number

}  // namespace save_limits
