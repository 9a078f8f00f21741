#pragma once
// The game's popups and scroll panels as templates the pools build ("Popup/Island",
// "Popup/Setting", "Scroll/Upgrade"), laid out on the HUD's 1080 x 1920 reference for a phone
// held upright, in the HUD's look; and the taps on the islands' purchase signs.

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct GameWorld;

inline constexpr const char* kScreensFile = "screens.json";

// What a designer tunes for the screens (assets/screens.json).
struct ScreenData {
    std::vector<std::string> subjectPrice;  // per island, decimal amounts
    // Reads the file; a missing key, a wrong type or a price that is not a whole number is a
    // content error naming the file and key.
    static ScreenData Load(const std::filesystem::path& file);
};

// Registers the templates under their resource paths. The panels read the language table
// when they are built, so the tables must be loaded by then (the pools build them at start).
void RegisterScreenTemplates();

// Makes every purchase sign tappable and hangs a breathing marker over it.
void WireIslandSigns(const GameWorld& world);

}  // namespace content
