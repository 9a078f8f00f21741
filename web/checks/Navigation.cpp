// The browser build's navigation baked and asked under node, with the npm library the page
// loads (web/checks/navigation-pre.js loads it as the page does): two islands joined by a
// bridge a step up, and a block standing on the first. Prints "N passed, M failed".

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/Navigation.h"

using engine::NavMeshData;
using engine::Vector3;

namespace {

engine::NavMeshGeometry TwoIslands() {
    engine::NavMeshGeometry g;
    const auto quad = [&](float x0, float z0, float x1, float z1, float y) {
        const int b = g.VertexCount();
        g.vertices.insert(g.vertices.end(), {x0, y, z0, x1, y, z0, x1, y, z1, x0, y, z1});
        g.triangles.insert(g.triangles.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
    };
    quad(-20, -20, 0, 20, 0);  // the first island
    quad(0, -2, 30, 2, 0.4f);  // the bridge, one step up
    quad(30, -15, 50, 15, 0);  // the second island
    quad(-10, -5, -5, 5, 3);   // a block's top, too high to climb onto
    return g;
}

int passed = 0, failed = 0;

void Check(const char* what, bool ok, const char* detail = "") {
    (ok ? passed : failed)++;
    std::printf("%s %s%s%s\n", ok ? "ok  " : "FAIL", what, *detail ? ": " : "", detail);
}

struct WalkCase {
    const char* name;
    Vector3 from, to;
    bool complete;  // reaches the point
};

}  // namespace

int main() {
    std::string problem;
    const auto mesh = NavMeshData::Bake(TwoIslands(), {}, &problem);
    Check("the islands bake", mesh != nullptr, problem.c_str());
    if (!mesh) return 1;
    Check("the mesh has polygons and the islands' area", mesh->PolygonCount() > 0 && mesh->WalkableArea() > 1000);

    const WalkCase walks[] = {
        {"across the bridge", {-15, 0, 0}, {45, 0, 10}, true},
        {"round the block", {-12, 0, 0}, {-3, 0, 0}, true},
        {"onto the block", {-15, 0, 0}, {-7.5f, 3, 0}, false},
    };
    for (const WalkCase& w : walks) {
        const std::optional<NavMeshData::Walk> walk = mesh->FindWalk(w.from, w.to);
        const float straight = Vector3::Distance(w.from, w.to);
        char detail[96];
        std::snprintf(detail, sizeof detail, "%s, %.2f long (%.2f straight)",
                      walk ? (walk->complete ? "complete" : "partial") : "none", walk ? walk->length : 0.0f, straight);
        const bool ok = walk && walk->complete == w.complete && (!w.complete || walk->length >= straight - 0.01f);
        Check(w.name, ok, detail);
    }

    const std::optional<Vector3> onGround = mesh->SamplePosition({-15, 0.3f, 3}, 1);
    Check("a point on the ground samples to the ground",
          onGround && std::fabs(onGround->y) < 0.05f && std::fabs(onGround->x + 15) < 0.01f);
    Check("a point out at sea samples to nothing", !mesh->SamplePosition({15, 0, 15}, 2));
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
