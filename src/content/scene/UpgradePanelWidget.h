#pragma once
// The HUD's quick-upgrade button as the game scene has it: a rounded card with the offered
// house's picture, info text, level and upgrade cost; pressing the card upgrades that house,
// and the small list button beside it opens the upgrade list.

class UpgradePanel;

namespace engine {
class Transform;
}

namespace content {

// Builds the card under parent (the play layout's panel), anchored at its bottom left.
UpgradePanel* BuildUpgradePanel(engine::Transform* parent);

}  // namespace content
