/*
 * Chooses the kit builder and display name for each kind of house, and picks a kit's pieces by
 * stage.
 */
#include "content/meshes/HouseKit.h"

#include "content/meshes/Kits.h"

namespace content {

// The pointers lead into pieces, in its order, and hold only while the kit lives and that vector
// is unchanged. A stage without pieces gives an empty list.
std::vector<const HousePiece*> HouseKit::Stage(int stage) const {
    std::vector<const HousePiece*> out;
    for (const HousePiece& piece : pieces)
        if (piece.stage == stage) out.push_back(&piece);
    return out;
}

HouseKit BuildHouseKit(HouseKind kind) {
    switch (kind) {
        case HouseKind::Wood:
            return kits::Woodcutter();
        case HouseKind::Stone:
            return kits::Quarry();
        case HouseKind::Fish:
            return kits::Fishery();
        case HouseKind::Milk:
            return kits::Dairy();
        case HouseKind::Farm:
            return kits::Farm();
    }
    // Reached only by a value outside the enum.
    return kits::Woodcutter();
}

const char* HouseKindName(HouseKind kind) {
    switch (kind) {
        case HouseKind::Wood:
            return "Woodcutter";
        case HouseKind::Stone:
            return "Quarry";
        case HouseKind::Fish:
            return "Fishery";
        case HouseKind::Milk:
            return "Dairy";
        case HouseKind::Farm:
            return "Farm";
    }
    return "House";
}

}  // namespace content
