/*
 * Shakes a tree and runs its top through a cycle of falling, sinking and growing back. Awake
 * stores the poses that Active_Rotate and Reset_Tree use, so it has to run first. Action_Complete
 * frees the body for physics and starts ClearLater, which leads through Clear to Reset_Tree with
 * no further call from outside.
 */
#include "production/Lumber_Tree.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"

using engine::Vector3;

namespace {

// The top is down in about the time it takes to fall from the trunk; it turns this far.
constexpr float kFallTurn = 85;

}  // namespace

void Lumber_Tree::Awake() {
    if (!tree_top) return;
    top_OriginPos = tree_top->localPosition();
    tree_OriginRot = tree_top->eulerAngles();
    top_ActionRot = {-7, tree_OriginRot.y, tree_OriginRot.z};
}

void Lumber_Tree::Active_Rotate() {
    engine::Transform* tree = transform();
    auto shake = engine::Sequence::Create();
    shake->Append(engine::DOLocalRotate(tree, top_ActionRot, 0.25f));
    shake->Append(engine::DOLocalRotate(tree, tree_OriginRot, 0.25f));
    shake->SetLink(gameObject->LifeToken());
    if (particle) particle->Play();
}

void Lumber_Tree::Action_Complete() {
    if (top_Rigidbody) {
        top_Rigidbody->isKinematic = false;
        Topple();
    }
    Active_Rotate();
    StartCoroutine(ClearLater());
}

void Lumber_Tree::Topple() {
    // Away from where the woodcutter stands, on the ground the tree stands on.
    Vector3 away =
        transform()->position() - (jobPosition ? jobPosition->position() : transform()->position());
    away.y = 0;
    // With no jobPosition the difference is zero and has no direction, so the tree's own forward
    // is used.
    if (away.Magnitude() < 1e-3f) away = transform()->forward();
    away = away.Normalized();
    // The minimum of 0.5 keeps fallTime at about 0.32 s or more, since the spin is divided by it.
    const float height = std::max(tree_top->position().y - transform()->position().y, 0.5f);
    const float fallTime = std::sqrt(2 * height / 9.81f);
    top_Rigidbody->velocity = Vector3::zero();
    // Up crossed with away gives a level axis that tips the top towards away: away along z gives
    // an axis along x. For a height of 4.905 the fall takes 1 s and the spin is 85.
    top_Rigidbody->angularVelocity =
        Vector3::Cross(Vector3::up(), away).Normalized() * (kFallTurn / fallTime);
    top_Rigidbody->floorHeight = transform()->position().y;
}

engine::Routine Lumber_Tree::ClearLater() {
    // Lying 3 s, sinking 2 s and waiting 3 s puts Reset_Tree 8 s after the last chop.
    co_await engine::Wait(3);
    co_await Clear();
}

engine::Routine Lumber_Tree::Clear() {
    if (top_Rigidbody) {
        top_Rigidbody->isKinematic = true;
        top_Rigidbody->angularVelocity = Vector3::zero();
    }
    engine::DOMoveY(tree_top, tree_top->localPosition().y - 5, 2)->SetLink(gameObject->LifeToken());
    co_await engine::Wait(2);
    co_await engine::Wait(3);
    Reset_Tree();
}

void Lumber_Tree::Reset_Tree() {
    tree_top->gameObject->SetActive(false);
    tree_top->SetLocalRotation(engine::Quaternion::identity());
    tree_top->SetLocalPosition(top_OriginPos);
    tree_top->gameObject->SetActive(true);
    // Flat at first; the steps below stretch the height to 1.3, dip to 0.95 and settle at 1 within
    // 0.5 s.
    tree_top->SetLocalScale({1, 0, 1});
    if (particle) particle->Play();
    auto grow = engine::Sequence::Create();
    grow->Append(engine::DOScale(tree_top, Vector3{0.9f, 1.3f, 0.9f}, 0.25f));
    grow->Append(engine::DOScale(tree_top, Vector3{1.05f, 0.95f, 1.05f}, 0.15f));
    grow->Append(engine::DOScale(tree_top, Vector3::one(), 0.1f));
    grow->SetLink(gameObject->LifeToken());
}
