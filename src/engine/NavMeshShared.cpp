// What the navigation does the same way on every platform: gathering the walkable geometry
// and remembering what a surface was baked from. The bake and the queries are the platform's
// (Navigation.cpp and NavMeshSurface.cpp on the desktop, web/NavigationWeb.cpp in the browser).

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSurface.h"
#include "engine/Navigation.h"
#include "engine/World.h"

namespace engine {

void NavMeshAgent::NoteOffSurface() {
    if (offSurfaceNoted) return;
    offSurfaceNoted = true;
    LogWarning("NavMeshAgent " + gameObject->name + ": no surface near where it stands");
}

NavMeshGeometry NavMeshGeometry::Collect(World& world, LayerMask layers) {
    NavMeshGeometry g;
    world.ForEachLiveComponent([&](Component* component) {
        auto* renderer = dynamic_cast<MeshRenderer*>(component);  // a bake, never a frame
        if (!renderer || !renderer->mesh || !layers.Contains(renderer->gameObject->layer)) return;
        if (renderer->gameObject->IsDestroyed()) return;
        const Mesh& mesh = *renderer->mesh;
        const Matrix4x4 toWorld = LocalToWorldMatrix(*renderer->transform());
        const int base = g.VertexCount();
        for (const Vector3& v : mesh.vertices()) {
            const Vector3 w = toWorld.MultiplyPoint(v);
            g.vertices.insert(g.vertices.end(), {w.x, w.y, w.z});
        }
        // A mirrored part turns its triangles over: keep them facing up where they did.
        const bool mirrored = toWorld.Determinant3x3() < 0;
        const auto& index = mesh.indices();
        for (size_t i = 0; i + 2 < index.size(); i += 3) {
            const int a = base + static_cast<int>(index[i]);
            const int b = base + static_cast<int>(index[i + 1]);
            const int c = base + static_cast<int>(index[i + 2]);
            if (mirrored)
                g.triangles.insert(g.triangles.end(), {a, c, b});
            else
                g.triangles.insert(g.triangles.end(), {a, b, c});
        }
    });
    return g;
}

// A rebuild whose geometry and settings are those of the mesh in use takes that mesh again
// (swapped in on the same frame, as a bake would be): at start-up, and when a house's new
// pieces stand where nothing walks, the layers often come out the same.
void NavMeshSurface::Remember(NavMeshGeometry geometry, const NavMeshBuildSettings& used,
                              std::shared_ptr<NavMeshData> data) {
    auto input = std::make_shared<Baked>();
    input->geometry = std::move(geometry);
    input->settings = used;
    input->data = std::move(data);
    baked = std::move(input);
}

bool NavMeshSurface::Baked::SameInput(const NavMeshGeometry& g, const NavMeshBuildSettings& s) const {
    const NavMeshBuildSettings& t = settings;
    return g.vertices == geometry.vertices && g.triangles == geometry.triangles &&
           s.agentRadius == t.agentRadius && s.agentHeight == t.agentHeight && s.agentClimb == t.agentClimb &&
           s.agentSlope == t.agentSlope && s.cellSize == t.cellSize && s.cellHeight == t.cellHeight &&
           s.minRegionArea == t.minRegionArea && s.tileCells == t.tileCells;
}

}  // namespace engine
