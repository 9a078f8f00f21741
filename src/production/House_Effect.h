#pragma once
// The level visuals of one production house. The model is split into a base group, one group
// per level stage (10, 20, 30, 40, 50) and a landmark. A stage comes into view piece by piece
// with an animation at its milestone; afterwards (and at load) the shown pieces are merged into
// the single mesh of the combineMesh holder, so a house stays one mesh however many stages it
// shows. Pieces without a mesh (night lights) go to the night group pm instead.
//
// Merged vertices are in the holder's space: with the holder at the world origin (no rotation,
// scale 1) that is world space; a holder placed under the house model draws the same and
// follows the house when it moves or bounces.
//
// A call naming a stage that does not exist or is already merged logs one line and does nothing.

#include <vector>

#include "engine/Component.h"
#include "engine/Events.h"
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
    engine::Transform* obj = nullptr;       // base group, shown from level 1; null once merged
    std::vector<engine::Transform*> level;  // level[j] is shown from level 10 * (j + 1); null once merged
    engine::Transform* landMark = nullptr;  // shown from the last stage on
    engine::GameObject* pm = nullptr;       // night group: every piece without a mesh
    int index = 0;                          // the stage Level shows next
    engine::MeshRenderer* combineMesh = nullptr;  // holder of the merged mesh

    // Invoked 1 s after every merge, since a merge changes the house's footprint: the owner of
    // the villagers' navigation surface listens here and rebuilds it.
    engine::Action<> navigationRebuild;

    // Shows stage `index` with the animation effect_Type chooses, then merges it.
    void Level();
    // Pops up the landmark, then Level().
    void Landmark_Effect();
    // Timed task of a newly opened island: grows the base group in, then merges it.
    engine::Routine SetScaleY();
    // At load: merges the base group and stages 0 .. lv - 1 at once, without animation; the
    // landmark shows when the last stage is among them. Stages past the last are skipped.
    void Load_CombineMesh(int lv);
    // Ends of the animations: merge stage j, or the base group.
    void CombineMesh(int j);
    void SetCombineMesh();

    int StageCount() const { return static_cast<int>(level.size()); }

private:
    // True when stage j's group is still there to show; else logs one line naming the caller.
    bool StageReady(int j, const char* caller) const;
    bool HolderReady(const char* caller) const;
    engine::Routine PlayStage(int j);
    engine::Routine Drop(engine::Transform* group);
    engine::Routine Grow(engine::Transform* group);
    engine::Routine Pop(engine::Transform* group);
    engine::Routine RebuildLater();
    // Moves the group's pieces to the holder (those with a mesh) or the night group, showing
    // each when asked, and destroys the group.
    void MovePieces(engine::Transform* group, bool show);
    // Rebuilds the holder's mesh from everything under it, drops the merged pieces and asks
    // for the navigation rebuild.
    void Merge();
};
