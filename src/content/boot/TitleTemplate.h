#pragma once
// The title overlay of the game scene, registered as the template "Title Effect" (the HUD
// makes it when it wakes): a soft veil over the islands, the big rounded "Island Village"
// title with its ribbon, and a "tap to start" prompt that breathes once a tap counts.
//
// Its stage is set on the scene's first frame, once the cameras exist: the player's camera
// opens wider than the play view (so that it glides in) and the world's panels stay hidden
// until the title leaves.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::boot {

inline constexpr const char* kTitleTemplate = "Title Effect";
// The opening view is this many times the play view's size.
inline constexpr float kOpeningZoom = 1.7f;

void RegisterTitleTemplate();
engine::GameObject* BuildTitle(engine::Transform* parent);

}  // namespace content::boot
