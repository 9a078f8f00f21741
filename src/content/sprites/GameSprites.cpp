/*
 * Pairs sprite names with the functions that paint them and hands the pairs to the engine's sprite
 * registry in one pass. Nothing is painted here: only the function pointers are passed on.
 */
#include "content/sprites/GameSprites.h"

#include <iterator>

#include "engine/ui/SpriteRegistry.h"

namespace content {

namespace {

struct Picture {
    const char* name;
    void (*paint)(engine::SpritePainter&);
};

// A new picture needs its painter declared in the header and a row here; without the row this pass
// does not register it. The names are literals, so the pointers stay valid for the whole run.
constexpr Picture kPictures[] = {
    {"Coin", sprites::Coin},
    {"Heart", sprites::Heart},
    {"Ticket", sprites::Ticket},
    {"Happiness", sprites::Happiness},
    {"Villager", sprites::Villager},
    {"Gear", sprites::Gear},
    {"Quest", sprites::Quest},
    {"Board", sprites::Board},
    {"Hammer", sprites::Hammer},
    {"Arrow", sprites::Arrow},
    {"Lock", sprites::Lock},
    {"Close", sprites::Close},
    {"Camera", sprites::Camera},
    {"Check", sprites::Check},
    {"Plus", sprites::Plus},
    {"Star", sprites::Star},
    {"Sound", sprites::Sound},
    {"Globe", sprites::Globe},
    {"House_Wood", sprites::HouseWood},
    {"House_Stone", sprites::HouseStone},
    {"House_Fish", sprites::HouseFish},
    {"House_Farm", sprites::HouseFarm},
    {"House_Milk", sprites::HouseMilk},
    {"Ring", sprites::Ring},
    {"Hand", sprites::Hand},
};

}  // namespace

void RegisterGameSprites() {
    for (const Picture& picture : kPictures) engine::SpriteRegistry::Register(picture.name, picture.paint);
}

}  // namespace content
