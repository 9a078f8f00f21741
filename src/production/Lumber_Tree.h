#pragma once
// The woodcutter's tree: it shakes at each chop, and at the last chop its top falls, lies,
// sinks into the ground and grows back, on timers of its own (a woodcutter who comes back
// before it has regrown chops at once).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

class Lumber_Tree : public engine::Component {
public:
    engine::Transform* jobPosition = nullptr;  // where the woodcutter stands
    engine::Transform* tree_top = nullptr;     // the top that falls
    engine::Rigidbody* top_Rigidbody = nullptr;
    engine::Vector3 top_OriginPos;   // the top's local position when the tree was made
    engine::Vector3 tree_OriginRot;  // the top's world Euler angles then
    engine::Vector3 top_ActionRot;   // the shake angles
    engine::ParticleSystem* particle = nullptr;

    // Takes the top's rest pose.
    void Awake() override;

    // The shake of a chop.
    void Active_Rotate();
    // The fall of the last chop; the top lies 3 s, then Clear.
    void Action_Complete();
    // The fallen top sinks over 2 s; 3 s later Reset_Tree.
    engine::Routine Clear();
    // The top grows back in place.
    void Reset_Tree();

private:
    engine::Routine ClearLater();
    // Tips the falling top over, away from the woodcutter, so that it lands lying down.
    void Topple();
};
