#pragma once
// The minions' bodies, built in parts so that their limbs can swing: each part stands at its
// joint (a leg hangs from the hip, an arm from the shoulder), so that turning the part's
// object about x swings it. Sizes in world units; a worker is about 3 tall, a third of a tree.

#include <cstdint>

#include "content/meshes/MeshBuilder.h"
#include "engine/Mesh.h"

namespace content::workers {

enum class Hat { Beanie, HardHat, SouWester, StrawHat };
enum class Tool { Axe, Pickaxe, Rod, Pail };

struct Outfit {
    Color shirt;
    Color trim;  // collar, cuffs, the belt
    Color pants;
    Color skin;
    Color hat;
    Hat hatKind;
    Tool tool;
};

constexpr float kHipHeight = 1.05f;
constexpr float kShoulderHeight = 1.0f;  // above the hip
constexpr float kArmLength = 0.95f;

// The torso with the head and the hat, from the hip up.
engine::Mesh TorsoMesh(const Outfit& outfit, std::uint32_t seed);
// One leg hanging from the hip, the boot at the bottom.
engine::Mesh LegMesh(const Outfit& outfit);
// One arm hanging from the shoulder, the hand at the bottom.
engine::Mesh ArmMesh(const Outfit& outfit);
// The tool held in the hand, its grip at the origin, in the arm's frame (faces are towards +z:
// the way a worker walks and looks).
engine::Mesh ToolMesh(Tool tool);
// The fishing line's hook end: a small red and white float.
engine::Mesh HookMesh();

// The scarecrow: a sack head with a stitched smile under a wide straw hat, a patched shirt on a
// cross of sticks, and the pole it hops on.
engine::Mesh ScarecrowBodyMesh();
engine::Mesh ScarecrowArmMesh(bool left);
engine::Mesh ScarecrowPoleMesh();

// Work spots not yet among the kits' meshes: the fishing spot's marker of ripples and the
// little bucket the milker fills.
engine::Mesh RipplesMesh();
engine::Mesh MilkPailMesh();

}  // namespace content::workers
