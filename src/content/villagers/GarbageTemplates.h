#pragma once
// The garbage templates under "Dynamic/": "Can", "Wood" and "Sea", each a piece on the layer
// "Garbage" that a tap finds, carrying its kind and its gold from assets/garbage.json.

#include <filesystem>
#include <string>
#include <vector>

namespace content::villagers {

inline constexpr const char* kGarbageFile = "garbage.json";

struct GarbagePiece {
    std::string type;     // "Can", "Wood" or "Sea"
    std::string getGold;  // decimal, not negative
    float scale = 1;      // of the mesh, so that it reads from the game's camera
};

// The three kinds in GarbageType order. A missing kind, a kind twice, gold that is no whole
// non-negative number or a scale outside 0.1 to 10 is a content error naming the file.
std::vector<GarbagePiece> LoadGarbagePieces(const std::filesystem::path& file);

void RegisterGarbageTemplates();

}  // namespace content::villagers
