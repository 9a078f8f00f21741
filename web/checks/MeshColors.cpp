// The browser build's compiler checked where it once went wrong: the world's meshes, built by
// the browser build's own content library, come out with the colours they were given (opaque,
// each channel in 0..1). Ordinary calls made into tail calls once handed colours over from a
// stack frame already left, and half the home and the bridges were drawn as see-through garbage.
// Run by scripts/web-test.sh under node; prints "N passed, M failed".

#include <cstdio>
#include <functional>

#include "content/meshes/BuildMeshes.h"
#include "content/meshes/HomeMeshes.h"
#include "content/meshes/IslandMeshes.h"

namespace {

struct Case {
    const char* name;
    std::function<engine::Mesh()> build;
};

// The first vertex whose colour is not an opaque colour, or -1.
long FirstBadColour(const engine::Mesh& mesh) {
    const auto& colours = mesh.colors();
    for (size_t i = 0; i < colours.size(); ++i) {
        const engine::Color& c = colours[i];
        const auto unit = [](float v) { return v >= 0 && v <= 1; };
        if (!unit(c.r) || !unit(c.g) || !unit(c.b) || c.a != 1) return static_cast<long>(i);
    }
    return -1;
}

}  // namespace

int main() {
    const Case cases[] = {
        {"home", [] { return content::HomeHouseMesh(); }},
        {"bridge", [] { return content::BridgeMesh(10); }},
        {"bench", [] { return content::BenchMesh(); }},
        {"island", [] { return content::IslandMesh(20, 7); }},
        {"stone wall", [] { return content::StoneWallMesh(6); }},
    };
    int passed = 0, failed = 0;
    for (const Case& c : cases) {
        const engine::Mesh mesh = c.build();
        const long bad = mesh.colors().size() == mesh.vertices().size() ? FirstBadColour(mesh) : 0;
        if (bad < 0 && !mesh.vertices().empty()) {
            ++passed;
            std::printf("ok   %s: %zu vertices, every colour opaque\n", c.name, mesh.vertices().size());
            continue;
        }
        ++failed;
        if (bad >= 0 && static_cast<size_t>(bad) < mesh.colors().size()) {
            const engine::Color& k = mesh.colors()[static_cast<size_t>(bad)];
            std::printf("FAIL %s: vertex %ld has colour %g %g %g %g\n", c.name, bad, k.r, k.g, k.b, k.a);
        } else {
            std::printf("FAIL %s: %zu vertices, %zu colours\n", c.name, mesh.vertices().size(), mesh.colors().size());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
