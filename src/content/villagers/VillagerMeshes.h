#pragma once
// The villagers' bodies: small round-headed people, built in parts so their limbs can swing.
// Each part stands at its joint (legs hang from the hips, arms from the shoulders), facing +z,
// the way a villager walks. A villager is about 3 units tall, most of it head.

#include <cstdint>

#include "content/meshes/MeshBuilder.h"
#include "engine/Mesh.h"

namespace content::villagers {

enum class Hair { Short, Bob, Bun, Spiky, Pigtails, Curly, Bald };
enum class Headwear { None, Beret, Flower, Cap, Bandana, StrawHat, Beanie };
enum class Extra { None, Glasses, Beard, Apron, Scarf, Freckles };

struct Look {
    Color skin;
    Color hair;
    Color top;
    Color bottom;
    Color shoes;
    Color accent;  // the hat, the scarf, the apron, the flower
    Hair hairStyle;
    Headwear hat;
    Extra extra;
    float girth = 1;   // how round the body is
    bool skirt = false;
};

constexpr float kHip = 0.75f;       // the hip joint above the ground
constexpr float kShoulder = 0.78f;  // above the hip
constexpr float kHeadCentre = 1.45f;  // above the hip
constexpr float kHeadRadius = 0.62f;

engine::Mesh TorsoMesh(const Look& look, std::uint32_t seed);
engine::Mesh LegMesh(const Look& look);
engine::Mesh ArmMesh(const Look& look);
// The heart that floats over a villager with happiness to give, facing -z (the camera side
// once turned by its billboard).
engine::Mesh HeartMesh();

}  // namespace content::villagers
