#pragma once
// The level visuals of one production house. The model is split into a base group, one group
// per level stage (10, 20, 30, 40, 50) and a landmark. A stage comes into view piece by piece
// with an animation at its milestone; afterwards (and at load) the visible pieces are merged
// into the single mesh of the combineMesh holder, so a house stays one mesh however many
// stages it shows. Pieces without a mesh (night lights) go to the night group pm.
//
// The holder must sit at the world origin with no rotation and scale 1: merged vertices are
// in world coordinates.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

class House_Effect : public engine::Component {
public:
    enum class Effect_Type { Fence = 0, Drop_Effect = 1, Scale_Effect = 2, ScaleY_Effect = 3 };

    Effect_Type effect_Type = Effect_Type::Fence;
    engine::Transform* obj = nullptr;             // base group, shown from level 1
    std::vector<engine::Transform*> level;        // stage groups; entry j belongs to level 10 * (j + 1)
    engine::Transform* landMark = nullptr;        // shown from the last stage on
    engine::GameObject* pm = nullptr;             // night group: every piece without a mesh
    int index = 0;                                // the stage Level shows next
    engine::MeshRenderer* combineMesh = nullptr;  // holder of the merged mesh

    // Called 1 s after every merge: a merge changes the house's footprint, so the villagers'
    // navigation surface must be rebuilt. Filled by whoever owns that surface; empty is fine.
    static std::function<void()>& NavigationRebuild();

    // Shows stage `index` with the animation effect_Type chooses, then merges it.
    void Level();
    // Pops up the landmark, then Level().
    void Landmark_Effect();
    // Timed task of a newly opened island: grows the base group in, then merges it.
    engine::Routine SetScaleY();
    // At load: merges the base group and stages 0 .. lv - 1 at once, without animation.
    void Load_CombineMesh(int lv);
    // Ends of the animations: merge stage j, or the base group.
    void CombineMesh(int j);
    void SetCombineMesh();

private:
    bool ValidStage(int j) const;
    engine::Routine Drop(int j);
    engine::Routine Grow(engine::Transform* group, int j);
    engine::Routine Pop(int j);
    engine::Routine RebuildLater();
    // Moves the group's pieces to the holder (with a mesh) or the night group, then destroys it.
    void MovePieces(engine::Transform* group, bool show);
    void Merge();
};
