#pragma once
// The tutorial's guides as templates under "Tutorial/" (assets/tutorial.json): a dimmed screen
// with a ring over the spot to tap, a pointing hand, a line of text in the player's language
// and the guide's one button, wired to the guide's actions.

#include <filesystem>
#include <string>
#include <vector>

namespace content::tutorial {

inline constexpr const char* kTutorialFile = "tutorial.json";

// One guide as the file gives it.
struct GuideData {
    std::string id;      // the template is "Tutorial/" + id
    std::string target;  // what the ring goes round (see kTargets in the source)
    std::vector<std::pair<std::string, std::string>> actions;  // operation, argument ("" for none)
    std::string next;    // a resource path, or "" for none
    std::string english, korean;
};

// Reads and checks the file: every operation and target known, both texts there, every "next"
// a guide of the file or a registered template kind ("Dynamic/..."), and the entry guides of
// levels 0, 1, 3 and 4 present. Anything else is a content error naming the file and guide.
std::vector<GuideData> LoadGuides(const std::filesystem::path& file);

// Registers every guide of the assets folder's tutorial.json.
void RegisterTutorialTemplates();

}  // namespace content::tutorial
