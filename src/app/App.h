#pragma once
// What island_village does with its command line: help, the balance sheet, the headless game
// or the game in a window. Returns the process exit code.

#include <string>
#include <vector>

namespace app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitCannotStart = 1;
inline constexpr int kExitBadFlags = 2;
inline constexpr int kExitNotSaved = 3;  // the game ran, but its last save failed

int RunApp(const std::vector<std::string>& args);

}  // namespace app
