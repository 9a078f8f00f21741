#pragma once
// What the build menu offers (assets/build.json): each item's name in both languages, its tab
// (0 houses, 1 decorations, 2 roads), the house kind for a house, and its slot numbers (price,
// the price's factor per item built, how many may be built). A missing or malformed entry is a
// content error naming the file and the key.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/meshes/HouseKit.h"
#include "ui/SlotImpomation.h"

namespace content {

struct BuildItem {
    enum class Tab { Houses = 0, Decorations = 1, Roads = 2 };

    std::string name;   // English, and the template's name
    std::string label;  // in the player's language
    Tab tab = Tab::Decorations;
    std::optional<HouseKind> house;
    SlotData slot;  // as a new game starts

    // "Build/<name>": the template a confirmation copies.
    std::string TemplatePath() const { return "Build/" + name; }
};

struct BuildCatalogue {
    std::vector<BuildItem> items;
    std::string rotate, place;  // the handle's buttons

    const BuildItem* Find(const std::string& templatePath) const;

    static BuildCatalogue Load(const std::filesystem::path& file, const std::string& language);
    static std::filesystem::path DefaultFile();
};

}  // namespace content
