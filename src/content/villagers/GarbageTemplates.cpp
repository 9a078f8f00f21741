/*
 * Reads the garbage pieces from JSON, checks them and registers a builder for each under
 * "Dynamic/". A piece's index in Garbage::kTypeNames ties the parts together: it orders the loaded
 * list, picks the shared mesh and becomes the component's type. Loading insists on one entry for
 * each type, so registration can index the list without a check.
 */
#include "content/villagers/GarbageTemplates.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/meshes/PropMeshes.h"
#include "economy/Amount.h"
#include "economy/CSVReader.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "villagers/Garbage.h"

namespace content::villagers {

namespace {

using Json = nlohmann::json;

// The error text in ReadPiece spells these limits out, so change both together.
constexpr float kMinScale = 0.1f;
constexpr float kMaxScale = 10;
constexpr engine::Vector3 kTapBox{3, 2.5f, 3};  // a piece is small: the tap area is generous

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw ContentError(file.string() + ": " + what);
}

GarbagePiece ReadPiece(const Json& entry, const std::filesystem::path& file) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
        !entry.contains("getGold") || !entry["getGold"].is_string())
        Fail(file, "every piece needs \"type\" and \"getGold\" as text");
    GarbagePiece piece{entry["type"].get<std::string>(), entry["getGold"].get<std::string>(), 1};
    // The amount is parsed just to check it; the piece keeps the text as written. Zero is allowed.
    const auto gold = Amount::TryParse(piece.getGold);
    if (!gold || gold->Sign() < 0) Fail(file, "\"getGold\" of " + piece.type + " must be a whole number, not negative");
    if (entry.contains("scale")) {
        if (!entry["scale"].is_number()) Fail(file, "\"scale\" of " + piece.type + " must be a number");
        piece.scale = entry["scale"].get<float>();
        // Written as "not inside the range" so that a value that fails every comparison, such as
        // NaN, is refused as well.
        if (!(piece.scale >= kMinScale && piece.scale <= kMaxScale))
            Fail(file, "\"scale\" of " + piece.type + " must lie between 0.1 and 10");
    }
    return piece;
}

// The same index is cast to GarbageKind here and to GarbageType in BuildPiece, so both enums must
// follow the order of kTypeNames.
engine::Mesh MeshOf(int kind) { return GarbageMesh(static_cast<GarbageKind>(kind)); }

engine::GameObject* BuildPiece(const GarbagePiece& piece, int kind, engine::Transform* parent) {
    // One mesh per kind, made when the first such piece is built and then shared, so later pieces
    // cost no new geometry.
    static std::shared_ptr<engine::Mesh> meshes[::Garbage::kTypeCount];
    if (!meshes[kind]) meshes[kind] = std::make_shared<engine::Mesh>(MeshOf(kind));
    engine::GameObject* root = engine::GameObject::Create(piece.type, parent);
    // A negative layer number, meaning the name was not found, falls back to layer 0.
    root->layer = std::max(0, engine::LayerMask::NameToLayer("Garbage"));
    // The mesh on a child: the pools grow and shrink the root between 0 and 1.
    engine::GameObject* look = engine::GameObject::Create("Look", root->transform());
    look->layer = root->layer;
    look->transform()->SetLocalScale({piece.scale, piece.scale, piece.scale});
    look->AddComponent<engine::MeshRenderer>(meshes[kind]);
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->size = kTapBox;
    // Raised by half its height, so the box stands on the root's origin and reaches from y 0 to
    // 2.5. It sits on the root, so the piece's own scale does not change it.
    collider->center = {0, kTapBox.y / 2, 0};
    auto* garbage = root->AddComponent<::Garbage>();
    garbage->type = static_cast<::Garbage::GarbageType>(kind);
    garbage->getGold = piece.getGold;
    return root;
}

}  // namespace

std::vector<GarbagePiece> LoadGarbagePieces(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) Fail(file, "cannot be read");
    const Json document = Json::parse(in, nullptr, false);
    if (document.is_discarded()) Fail(file, "is not valid JSON");
    if (!document.is_object() || !document.contains("pieces") || !document["pieces"].is_array())
        Fail(file, "\"pieces\" must be a list");
    // Filled by kind and not by place in the file, so the entries may come in any order.
    std::vector<GarbagePiece> byKind(::Garbage::kTypeCount);
    std::vector<bool> seen(::Garbage::kTypeCount, false);
    for (const Json& entry : document["pieces"]) {
        GarbagePiece piece = ReadPiece(entry, file);
        const auto& names = ::Garbage::kTypeNames;
        const auto at = std::find(names.begin(), names.end(), piece.type);
        if (at == names.end()) Fail(file, "unknown garbage type \"" + piece.type + "\" (Can, Wood or Sea)");
        const auto kind = static_cast<std::size_t>(at - names.begin());
        if (seen[kind]) Fail(file, "garbage type \"" + piece.type + "\" is listed twice");
        seen[kind] = true;
        byKind[kind] = std::move(piece);
    }
    // Duplicates were refused above, so passing this loop means exactly one piece for each kind.
    for (std::size_t kind = 0; kind < seen.size(); ++kind)
        if (!seen[kind]) Fail(file, std::string("garbage type \"") + ::Garbage::kTypeNames[kind] + "\" is missing");
    return byKind;
}

void RegisterGarbageTemplates() {
    const auto pieces = LoadGarbagePieces(CSVReader::AssetsFolder() / kGarbageFile);
    for (int kind = 0; kind < ::Garbage::kTypeCount; ++kind) {
        // Copied into the builder, which outlives the loaded list.
        const GarbagePiece piece = pieces[static_cast<std::size_t>(kind)];
        engine::Resources::Register("Dynamic/" + piece.type, [piece, kind](engine::Transform* parent) {
            return BuildPiece(piece, kind, parent);
        });
    }
}

}  // namespace content::villagers
