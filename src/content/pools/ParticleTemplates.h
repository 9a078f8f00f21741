#pragma once
// The particle effects of the pools, one template each under "Particles/".

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// A puff of dust where a house, minion or building appears.
engine::GameObject* BuildCreateParticle(engine::Transform* parent);
// A ring running out over the ground.
engine::GameObject* BuildCircleParticle(engine::Transform* parent);
// Sparkles thrown up where something is revealed.
engine::GameObject* BuildShowParticle(engine::Transform* parent);
// A fountain of gold over an upgraded house.
engine::GameObject* BuildUpgradeParticle(engine::Transform* parent);
// Pink bubbles rising from a happy villager.
engine::GameObject* BuildHappinessParticle(engine::Transform* parent);

}  // namespace content
