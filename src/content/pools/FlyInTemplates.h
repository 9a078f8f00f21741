#pragma once
// The fly-in templates of the pools: three HUD coins (an image on the HUD canvas) and three
// world labels (a picture and a number on a small world-space canvas). All are built inactive
// and the labels at scale 0, the state they are in between uses, so that the first use looks
// like every later one.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

engine::GameObject* BuildGoldCoin(engine::Transform* parent);
engine::GameObject* BuildHeartCoin(engine::Transform* parent);
engine::GameObject* BuildTicketCoin(engine::Transform* parent);
engine::GameObject* BuildSpriteGoldLabel(engine::Transform* parent);
engine::GameObject* BuildWorldGoldLabel(engine::Transform* parent);
engine::GameObject* BuildHappinessLabel(engine::Transform* parent);

}  // namespace content
