/*
 * Supplies the quarry's settings, pairs miners with rocks and looks after the extra island. The
 * island has two ways in: MinionSetting puts it in place at once for a house already at level 30
 * or above, and ThirtiethLevel lets it rise.
 */
#include "production/Builder_Stone.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "production/Miner.h"
#include "production/Miner_Stone.h"

const MinionHouse::Kind& Builder_Stone::kind() const {
    static const Kind stone{
        "AI/Miner", "AI/MinerStone", true, 0.5f, 0.5f, true, 6, House_Effect::Effect_Type::Drop_Effect, 100,
        false};
    return stone;
}

void Builder_Stone::Link(engine::GameObject* worker, engine::GameObject* spot, int) {
    auto* miner = worker->GetComponent<Miner>();
    auto* rock = spot->GetComponent<Miner_Stone>();
    if (!miner || !rock) return;
    miner->miner_Stone = rock;
    miner->startPos = rock->jobPosition;
}

void Builder_Stone::MinionSetting() {
    MinionHouse::MinionSetting();
    if (info.level < 30 || !childLand) return;
    childLand->gameObject->SetActive(true);
    const engine::Vector3 at = childLand->position();
    // Only the height changes, to the same 0 at which the rise in ThirtiethLevel ends.
    childLand->SetPosition({at.x, 0, at.z});
}

void Builder_Stone::ThirtiethLevel() {
    if (!house_Effect) return;
    // Set before the camera starts, because Level() runs later, as the camera's action, and works
    // on this same house_Effect.
    house_Effect->index = 2;
    house_Effect->effect_Type = House_Effect::Effect_Type::ScaleY_Effect;
    CircleEffect();
    if (!childLand) {
        FollowCam(100, center, [effect = house_Effect] { effect->Level(); });
        return;
    }
    childLand->gameObject->SetActive(true);
    auto rise = engine::Sequence::Create();
    // The callback comes first and takes no time, so camera and rise start together.
    rise->AppendCallback([this] { FollowCam(100, center, [effect = house_Effect] { effect->Level(); }); });
    rise->Append(engine::DOMoveY(childLand, 0, 1));
    rise->SetLink(gameObject->LifeToken());
}
