/*
 * Brings groups of house pieces into view and folds them into one mesh. Level and Landmark_Effect
 * lead to PlayStage, which waits for Drop, Pop or Grow and then calls CombineMesh; SetScaleY does
 * the same for the base group, and Load_CombineMesh goes without animation. These paths end in
 * MovePieces, which empties and destroys a group, and then Merge, which bakes what is shown under
 * the holder. A null group pointer is the record that its pieces are merged, so it is cleared
 * before Merge runs.
 */
#include "production/House_Effect.h"

#include <string>

#include "economy/PublicManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"

using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kDropHeight = 50;

// The children as they are now: moving pieces out must not disturb the walk.
std::vector<Transform*> PiecesOf(Transform* group) {
    return group->Children();
}

// Whether the renderer's object and every object between it and the holder are shown.
bool ShownUnder(const engine::MeshRenderer* renderer, const Transform* holder) {
    // The holder's own flag is not looked at: for the holder's renderer the loop ends at once with
    // true, so the mesh merged earlier is kept even while the holder is hidden.
    for (const Transform* t = renderer->transform(); t && t != holder; t = t->parent())
        if (!t->gameObject->activeSelf()) return false;
    return true;
}

}  // namespace

void House_Effect::Level() {
    if (!StageReady(index, "Level")) return;
    // index is passed by value, so changing it during the animation does not change which stage
    // gets merged.
    StartCoroutine(PlayStage(index));
}

void House_Effect::Landmark_Effect() {
    if (!landMark) {
        engine::LogWarning("House_Effect: " + gameObject->name + " has no landmark to show");
        Level();
        return;
    }
    auto s = PublicManager::PingPongSizeEffect(landMark->gameObject);
    // Level reads index when the pop ends, not when it starts, so index must keep its value until
    // then.
    s->AppendCallback([this] { Level(); });
    s->SetLink(gameObject->LifeToken());
}

engine::Routine House_Effect::SetScaleY() {
    if (!obj) {
        engine::LogWarning("House_Effect: " + gameObject->name + " has no base group left to grow");
        co_return;
    }
    co_await Grow(obj);
    SetCombineMesh();
}

void House_Effect::Load_CombineMesh(int lv) {
    if (lv < 0) {
        engine::LogWarning("House_Effect: Load_CombineMesh(" + std::to_string(lv) + ") on " +
                           gameObject->name + ": no such stage");
        return;
    }
    if (!HolderReady("Load_CombineMesh")) return;
    if (obj) MovePieces(obj, true);
    obj = nullptr;
    // With five stages, lv 3 merges groups 0, 1 and 2 and leaves the landmark alone; lv 5 or more
    // reaches a = 4, which also shows it. One Merge after the loop serves them all.
    for (int a = 0; a < lv && a < StageCount(); ++a) {
        if (a == StageCount() - 1 && landMark) landMark->gameObject->SetActive(true);
        Transform*& group = level[static_cast<size_t>(a)];
        if (group) MovePieces(group, true);
        group = nullptr;
    }
    Merge();
}

void House_Effect::CombineMesh(int j) {
    if (!StageReady(j, "CombineMesh") || !HolderReady("CombineMesh")) return;
    Transform*& group = level[static_cast<size_t>(j)];
    MovePieces(group, false);
    group = nullptr;
    Merge();
}

void House_Effect::SetCombineMesh() {
    if (!obj) {
        engine::LogWarning("House_Effect: " + gameObject->name + " has no base group left to merge");
        return;
    }
    if (!HolderReady("SetCombineMesh")) return;
    MovePieces(obj, false);
    obj = nullptr;
    Merge();
}

bool House_Effect::StageReady(int j, const char* caller) const {
    // With five stages, 5 or -1 is reported as not existing, and 2 with a null entry as already
    // merged.
    if (j >= 0 && j < StageCount() && level[static_cast<size_t>(j)]) return true;
    engine::LogWarning("House_Effect: " + std::string(caller) + " on " + gameObject->name + ": stage " +
                       std::to_string(j) +
                       (j >= 0 && j < StageCount() ? " is already merged" : " does not exist"));
    return false;
}

bool House_Effect::HolderReady(const char* caller) const {
    if (combineMesh && pm) return true;
    engine::LogWarning("House_Effect: " + std::string(caller) + " on " + gameObject->name +
                       ": no mesh holder or night group to merge into");
    return false;
}

engine::Routine House_Effect::PlayStage(int j) {
    Transform* group = level[static_cast<size_t>(j)];
    switch (effect_Type) {
        case Effect_Type::Fence:
        case Effect_Type::Drop_Effect:
            co_await Drop(group);
            break;
        case Effect_Type::Scale_Effect:
            co_await Pop(group);
            break;
        case Effect_Type::ScaleY_Effect:
            co_await Grow(group);
            break;
    }
    CombineMesh(j);
}

engine::Routine House_Effect::Drop(Transform* group) {
    Vector3 at = group->localPosition();
    // Only the group is lifted; the pieces then fall to world height 0 while the group stays up.
    // MovePieces keeps world poses, so they stay landed when they leave it.
    group->SetLocalPosition({at.x, kDropHeight, at.z});
    group->gameObject->SetActive(true);
    for (Transform* piece : PiecesOf(group)) {
        piece->gameObject->SetActive(true);
        auto s = engine::Sequence::Create();
        s->Append(engine::DOMoveY(piece, 0, 0.5f));
        s->Append(engine::DOScaleY(piece, 0.4f, 0.25f));
        s->Append(engine::DOScaleY(piece, 1, 0.25f));
        co_await PublicManager::insert_Delay;
    }
    // The last piece needs 0.5 + 0.25 + 0.25 = 1 s to land and spring back; merging sooner would
    // bake it in mid-motion.
    co_await PublicManager::seconds_Delay;  // then merge
}

engine::Routine House_Effect::Grow(Transform* group) {
    group->gameObject->SetActive(true);
    for (Transform* piece : PiecesOf(group)) {
        // Flattened before it is shown, or the piece could appear at full height for a moment.
        piece->SetLocalScale({1, 0, 1});
        piece->gameObject->SetActive(true);
        auto s = engine::Sequence::Create();
        s->Append(engine::DOScaleY(piece, 1.3f, 0.25f));
        s->Append(engine::DOScaleY(piece, 1.05f, 0.15f));
        s->Append(engine::DOScaleY(piece, 1, 0.1f));
        co_await PublicManager::wait_point_3;
    }
    co_await PublicManager::seconds_Delay;  // then merge
}

engine::Routine House_Effect::Pop(Transform* group) {
    group->gameObject->SetActive(true);
    for (Transform* piece : PiecesOf(group)) {
        PublicManager::PingPongSizeEffect(piece->gameObject);
        co_await PublicManager::wait_point_3;
    }
    co_await PublicManager::seconds_Delay;  // then merge
}

engine::Routine House_Effect::RebuildLater() {
    co_await PublicManager::seconds_Delay;
    navigationRebuild.Invoke();
}

void House_Effect::MovePieces(Transform* group, bool show) {
    Transform* holder = combineMesh->transform();
    for (Transform* piece : PiecesOf(group)) {
        bool hasMesh = piece->gameObject->GetComponent<engine::MeshRenderer>() != nullptr;
        piece->SetParent(hasMesh ? holder : pm->transform(), true);
        if (show) piece->gameObject->SetActive(true);
    }
    // The group goes last, once its pieces hang elsewhere, because destroying a parent takes its
    // children with it. The caller must drop its own pointer to the group.
    engine::GameObject::Destroy(group->gameObject);
}

void House_Effect::Merge() {
    Transform* holder = combineMesh->transform();
    // Relative to the holder, so the mesh draws in place wherever the holder stands.
    engine::Matrix4x4 toHolder = engine::LocalToWorldMatrix(*holder).AffineInverse();
    std::vector<engine::CombineInstance> parts;
    for (engine::MeshRenderer* renderer :
         combineMesh->gameObject->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // A destroyed object can still be listed, and its shape may already be in the old mesh;
        // adding it again would double it.
        if (!renderer->mesh || renderer->gameObject->IsDestroyed() || !ShownUnder(renderer, holder)) continue;
        // Vertices go to world space first and then into the holder's: with the holder at x = 10,
        // unrotated and at scale 1, a vertex at world x = 12 is stored at x = 2.
        parts.push_back(
            {renderer->mesh.get(), toHolder * engine::LocalToWorldMatrix(*renderer->transform())});
    }
    // Built before it replaces the old mesh, which is one of its parts.
    auto merged = std::make_shared<engine::Mesh>(engine::CombineMeshes(parts));
    merged->name = gameObject->name + " Combined";
    combineMesh->mesh = std::move(merged);
    combineMesh->gameObject->SetActive(true);
    // Hidden children are destroyed too, although the mesh leaves them out.
    for (Transform* piece : holder->Children()) engine::GameObject::Destroy(piece->gameObject);
    StartCoroutine(RebuildLater());
}
