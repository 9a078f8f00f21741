// The game's pictures: every one registered under its sprite name, and each painted near its
// shapes exactly as if every pixel had been worked out (the painter's blocks rely on the
// shapes' distances not changing too fast, which a new picture could break).

#include <gtest/gtest.h>

#include <string>

#include "content/sprites/GameSprites.h"
#include "engine/ui/SpriteRegistry.h"

namespace {

TEST(GameSprites, RegistersTheHudsPicturesByName) {
    content::RegisterGameSprites();
    for (const char* name : {"Coin", "Heart", "Ticket", "Happiness", "Villager", "Gear", "Quest", "Board",
                             "Hammer", "House_Wood", "House_Stone", "House_Fish", "House_Farm", "House_Milk"})
        EXPECT_TRUE(engine::SpriteRegistry::Has(name)) << name;
    EXPECT_FALSE(engine::SpriteRegistry::Has("Circle")) << "drawn by the UI shader, not painted";
}

TEST(GameSprites, EachPaintsNearItsShapesAsIfEveryPixelWereWorkedOut) {
    content::RegisterGameSprites();
    for (const auto& entry : engine::SpriteRegistry::Entries()) {
        engine::SpritePainter near(192), every(192, engine::SpritePainter::Coverage::EveryPixel);
        entry.paint(near);
        entry.paint(every);
        EXPECT_EQ(near.Rgba(), every.Rgba()) << entry.name;
    }
}

}  // namespace
