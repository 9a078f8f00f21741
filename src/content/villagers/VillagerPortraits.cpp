/*
 * Paints the villagers' pictures from the same Look that shapes their meshes. Bust lays flat
 * shapes over each other from back to front, each given as a distance function that is negative
 * inside, so a later fill covers an earlier one. RegisterVillagerPortraits stores one painter per
 * cast name and one for the silhouette.
 */
#include "content/villagers/VillagerPortraits.h"

#include <cmath>

#include "content/sprites/SpritePalette.h"
#include "content/villagers/VillagerMeshes.h"
#include "content/villagers/VillagerTemplates.h"
#include "engine/ui/SpriteRegistry.h"

namespace content::villagers {

namespace {

using namespace content::sprites;

const Color kEyes = Hex(0x2B2230);
const Color kCheeks = Hex(0xFF8A8A, 0.55f);

// Head and shoulders, facing the viewer; a silhouette paints it all in one shade.
void Bust(SpritePainter& p, const Look& look, bool silhouette) {
    const Color shade = Hex(0x5A5470);
    auto pick = [&](Color c) { return silhouette ? shade : c; };
    const Color rim = silhouette ? Hex(0x3A3548) : Hex(0x4A2C10);
    const float girth = 0.26f + 0.06f * look.girth;
    // The intersection keeps only y above 0.02, which cuts the rounded shoulders off flat at the
    // bottom.
    auto shoulders = [girth](Vector2 q) { return Intersect(Box(q, {0.5f, 0.08f}, {girth, 0.2f}, 0.16f), 0.02f - q.y); };
    p.FillOutlined(shoulders, pick(look.top), rim, kRim);
    auto head = [](Vector2 q) { return Circle(q, {0.5f, 0.55f}, 0.25f); };
    p.FillOutlined(head, pick(look.skin), rim, kRim);
    // The head grown by 0.015, minus a circle set lower. On the centre line hair remains from 0.71
    // up to 0.815, leaving the face open.
    if (look.hairStyle != Hair::Bald)
        p.Fill([&](Vector2 q) { return Cut(head(q) - 0.015f, Circle(q, {0.5f, 0.45f}, 0.26f)); }, pick(look.hair));
    if (look.hairStyle == Hair::Bun || look.hairStyle == Hair::Pigtails) {
        const bool bun = look.hairStyle == Hair::Bun;
        p.FillOutlined([bun](Vector2 q) {
            return bun ? Circle(q, {0.5f, 0.84f}, 0.09f)
                       : Union(Circle(q, {0.24f, 0.55f}, 0.08f), Circle(q, {0.76f, 0.55f}, 0.08f));
        }, pick(look.hair), rim, kRim * 0.7f);
    }
    // Every hat but the flower shares this dome, the part of a circle above y 0.7.
    if (look.hat != Headwear::None && look.hat != Headwear::Flower)
        p.FillOutlined([](Vector2 q) { return Intersect(Circle(q, {0.5f, 0.62f}, 0.27f), 0.7f - q.y); },
                       pick(look.accent), rim, kRim * 0.7f);
    if (look.hat == Headwear::Flower)
        p.Fill([](Vector2 q) { return Circle(q, {0.68f, 0.74f}, 0.07f); }, pick(look.accent));
    // Face details would show through the single shade, so the silhouette stops at hair and hat.
    if (silhouette) return;
    // A beard frames the chin and leaves the smile showing.
    if (look.extra == Extra::Beard)
        p.Fill([](Vector2 q) {
            return Cut(Intersect(Circle(q, {0.5f, 0.55f}, 0.25f), q.y - 0.5f), Circle(q, {0.5f, 0.47f}, 0.1f));
        }, look.hair);
    p.Fill([](Vector2 q) { return Union(Circle(q, {0.42f, 0.53f}, 0.03f), Circle(q, {0.58f, 0.53f}, 0.03f)); }, kEyes);
    if (look.extra != Extra::Beard)
        p.Fill([](Vector2 q) { return Union(Circle(q, {0.36f, 0.46f}, 0.04f), Circle(q, {0.64f, 0.46f}, 0.04f)); },
               kCheeks);
    // Inside the lower circle but outside the one 0.03 higher, which leaves a crescent that curves
    // up at the ends.
    p.Fill([](Vector2 q) { return Intersect(Circle(q, {0.5f, 0.45f}, 0.07f), -Circle(q, {0.5f, 0.48f}, 0.07f)); },
           kEyes);
    if (look.extra == Extra::Glasses)
        p.Fill([](Vector2 q) {
            // The absolute distance minus 0.012 turns a disc into a ring 0.024 thick.
            return Union(std::abs(Circle(q, {0.42f, 0.53f}, 0.06f)) - 0.012f,
                         std::abs(Circle(q, {0.58f, 0.53f}, 0.06f)) - 0.012f);
        }, kEyes);
}

}  // namespace

// The name part must match what the shop and Human ask for: "Portrait " and the cast name. The
// painter keeps the index and looks up the Look when it runs.
void RegisterVillagerPortraits() {
    const auto& names = CastNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        engine::SpriteRegistry::Register("Portrait " + names[i], [i](SpritePainter& p) { Bust(p, CastLook(i), false); });
    // One silhouette stands for all villagers, in the shape of the first of the cast.
    engine::SpriteRegistry::Register("Silhouette", [](SpritePainter& p) { Bust(p, CastLook(0), true); });
}

}  // namespace content::villagers
