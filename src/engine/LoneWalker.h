#pragma once
// The step of a walker that has the ground to itself, taken outside the crowd on the crowd's
// own record of the agent (see NavMeshSurface.cpp for who walks alone).
//
// The crowd pulls the string through the agent's corridor every step (the corners ahead) and
// casts the shortcut ray every step. A lone walker keeps its corners between steps and pulls
// the string again only when they may have changed: when it comes near the next corner or
// passes it, when the move along the surface leaves the corridor, when the shortcut changed the
// corridor, when it just came from the crowd's step, and at the latest every kPullCadence
// steps. The shortcut ray is cast only with a pull. Between pulls the corners are the crowd's
// but where a corner lies nearly on the line to the next one: the crowd's pull takes it in or
// leaves it out as the walker moves by a hair, and the kept list waits for its next pull.
//
// The move along the surface is the corridor's own, but a step that stays inside the polygon
// the agent stands on (most of them) only takes the ground's height there: the corridor is
// told of the new position when it is next asked (a pull, a step that leaves the polygon, or
// the crowd's step), which gives it exactly the position the step by step moves would have.
// The polygon's corners and the triangles that give its heights are copied out of the mesh
// once the walker steps onto it (GroundUnderfoot), so a step inside it reads the walker's own
// few lines instead of the tile's scattered ones.

#include <cstdint>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
struct dtCrowdAgent;

namespace engine {

// The polygon a walker stands on, as the mesh's height lookup sees it: whether it is ground
// (a link between meshes is not), its corners, and either its one height (level) or its
// detail triangles in the mesh's order. Height gives the lookup's very result for a point
// inside the polygon: the first triangle that holds the point, else the lookup itself.
class GroundUnderfoot {
public:
    static constexpr int kMostCorners = 6;  // the mesh's own limit

    // Copies the polygon out of the mesh, unless it is the one kept already.
    void Keep(const dtNavMesh& mesh, std::uint64_t ref);
    std::uint64_t ref() const { return kept; }
    bool walkable() const { return ground; }
    bool level() const { return flat; }
    // Seen from above, as the move along the surface tests it.
    bool Inside(const float* point) const;
    // The ground's height at a point inside the polygon; `otherwise` if the lookup finds none.
    float Height(const float* point, const dtNavMeshQuery& query, float otherwise) const;

private:
    std::uint64_t kept = 0;
    bool ground = false;
    bool flat = false;
    int vertCount = 0;
    float height = 0;
    float verts[kMostCorners * 3] = {};
    std::vector<float> tris;  // a sloped polygon's detail triangles, three corners each
};

class LoneWalker {
public:
    // The corners are renewed at least this often, in steps (1/60 s each).
    static constexpr int kPullCadence = 30;

    // One step of the agent; the crowd leaves it out of its own step. With `tidyWith` (the
    // crowd's query) the walker also tidies its corridor, as the crowd's step would have.
    void Step(dtCrowdAgent& ca, const dtNavMesh& mesh, dtNavMeshQuery& query, const dtQueryFilter& filter,
              float dt, dtNavMeshQuery* tidyWith = nullptr);
    // The crowd steps the agent next: its corridor learns where the agent stands, and the
    // corners are pulled afresh when it walks alone again.
    void HandBack(dtCrowdAgent& ca, dtNavMeshQuery& query, const dtQueryFilter& filter);
    // The agent is walking alone this step (set while the walkers are picked).
    bool picked = false;
    // Steps taken alone and corner pulls among them, in every walker so far (what the
    // benchmarks and the tests count the walkers by).
    static long long StepsTaken() { return stepsTaken; }
    static long long PullsTaken() { return pullsTaken; }
    static long long TidiesTaken() { return tidies; }

private:
    bool NeedsCorners(const dtCrowdAgent& ca) const;
    void PullCorners(dtCrowdAgent& ca, dtNavMeshQuery& query, const dtQueryFilter& filter);
    void Move(dtCrowdAgent& ca, const dtNavMesh& mesh, dtNavMeshQuery& query, const dtQueryFilter& filter);
    void CatchUp(dtCrowdAgent& ca, dtNavMeshQuery& query, const dtQueryFilter& filter);
    void Tidy(dtCrowdAgent& ca, dtNavMeshQuery& query, dtNavMeshQuery& crowdQuery,
              const dtQueryFilter& filter);

    bool alone = false;     // stepped here last step, so the corners are this walker's
    bool behind = false;    // the corridor has not yet been told of `at`
    bool pullNext = false;  // the corridor changed under the kept corners
    int stepsSincePull = 0;
    int pathCount = 0;         // the corridor's polygons after the last step
    float at[3] = {};          // where the agent stands, as the corridor would have it
    float pulledFrom[3] = {};  // where it stood when the corners were pulled
    GroundUnderfoot ground;    // the polygon last stood on
    static inline long long stepsTaken = 0;
    static inline long long pullsTaken = 0;
    static inline long long tidies = 0;
};

}  // namespace engine
