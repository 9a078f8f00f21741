// Navigation in the browser build: the desktop's surfaces, agents and walks (Navigation.cpp,
// NavMeshSurface.cpp, NavMeshAgent.cpp) with Recast and Detour from the npm WebAssembly build
// of the library, which the page loads beside the game (web/page/island-navigation.js, called
// through web/navigation-library.js). Meshes, their queries and crowds live there, known here by
// number; an agent's crowd state is read back once a step.
//
// What differs from the desktop: the page has no threads, so a rebuild bakes on the frame it
// is asked for and is swapped in kSwapFrames later (the frame the desktop swaps on), and the
// desktop's resting of standing agents (a saving of its frame) is left out. Where the page
// could not load the library nothing is baked (one line says so) and agents stand still.

#include "engine/web/NavigationWeb.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSurface.h"
#include "engine/Time.h"
#include "engine/World.h"

extern "C" {
int island_nav_available();
// Returns the new mesh's number, or 0 with the reason in problem. The sizes count floats and ints,
// not vertices and triangles.
int island_nav_bake(const float* config, const float* vertices, int vertexFloats, const int* triangles,
                    int triangleInts, char* problem, int problemSize);
void island_nav_drop(int mesh);
int island_nav_nearest(int mesh, const float* p, const float* extents, float* point, unsigned* ref);
// out takes five floats: the walk's length, its end as x, y, z, and a flag that is nonzero when
// the walk is complete.
int island_nav_walk(int mesh, const float* from, const float* to, float* out, unsigned* endPolygon);
int island_nav_polygons(int mesh);
double island_nav_area(int mesh);
int island_crowd_new(int mesh, int maxAgents, float maxRadius);
void island_crowd_drop(int crowd);
// Returns the agent's index in the crowd, which is the slot it uses in dtCrowd::agents; a negative
// one means it was not added.
int island_crowd_add(int crowd, const float* pos, const float* params);
void island_crowd_remove(int crowd, int index);
void island_crowd_params(int crowd, int index, const float* params);
int island_crowd_move(int crowd, int index, unsigned ref, const float* pos);
void island_crowd_stop(int crowd, int index);
void island_crowd_step(int crowd, float dt);
void island_crowd_read(int crowd, int index, float* out);
void island_crowd_place(int crowd, int index, const float* pos, int halt);
}

namespace engine {
namespace {

// Detour's numbers, as the page's library has them.
constexpr int kVertsPerPolygon = 6;
// Single bits, joined in ParamsOf: 1 + 8 + 16 = 25 for an agent that ignores others, 31 for one
// that avoids them.
constexpr int kAnticipateTurns = 1, kObstacleAvoidance = 2, kSeparation = 4, kOptimizeVis = 8, kOptimizeTopo = 16;
constexpr int kTargetValid = 2;
constexpr int kStraightPathEnd = 2;
constexpr float kPlaceDistance = 8;      // how far from the surface an agent may stand and be put on it
constexpr float kDestinationReach = 4;   // how far from the surface a destination may lie
constexpr int kBands = 4;                // avoidance bands by priority (0-24, 25-49, 50-74, 75-99)

// Counts calls of FindWalk over all meshes, those that find nothing included.
std::uint64_t walksAskedFor = 0;

}  // namespace

// An agent's state in the page's crowd after the last step, in mesh space.
struct CrowdState {
    // The page fills this struct as a plain run of floats (SyncAgent passes its address), so the
    // order of the fields is part of the agreement with the page's script.
    Vector3 npos, vel, dvel, nvel;
    // Whole numbers that arrive as floats; Steer casts them back before comparing.
    float state, targetState, ncorners;
    std::array<float, 12> corners;
    std::array<float, 4> cornerFlags;
};
// Four vectors of 3, three single numbers, 12 corner floats and 4 flags make 31. Padding or a new
// field would shift what island_crowd_read writes.
static_assert(sizeof(CrowdState) == 31 * sizeof(float));

}  // namespace engine

// The page's mesh and crowd, held by number; the page's objects go with them.
class dtNavMesh {
public:
    explicit dtNavMesh(int number) : number(number) {}
    // The page's mesh is dropped with this object, so a number must have one owner: a copy would
    // drop the same mesh twice.
    ~dtNavMesh() { island_nav_drop(number); }
    const int number;
};

class dtCrowd {
public:
    explicit dtCrowd(int number) : number(number) {}
    ~dtCrowd() { island_crowd_drop(number); }
    const int number;
    // Indexed by NavMeshAgent::crowdIndex, which is why AddToCrowd turns away an index of
    // kMaxAgents or more.
    std::array<engine::CrowdState, engine::NavMeshSurface::kMaxAgents> agents{};
};

namespace engine {
namespace {

// Raw pointers, kept right by OnEnable and OnDisable. An enabled agent is in waiting or in joined,
// and moves between them as surfaces come and go.
struct Registry {
    std::vector<NavMeshSurface*> surfaces;  // enabled
    std::vector<NavMeshAgent*> waiting;     // enabled agents with no surface yet
    std::vector<NavMeshAgent*> joined;      // agents of some surface, on its mesh or not
};

Registry& Registered() {
    // Made on the first call, so it does not depend on the order in which other statics are set
    // up.
    static Registry registry;
    return registry;
}

bool Available() {
    // The page is asked once and the answer kept, so its library must have loaded or failed before
    // the first call; one that arrives later goes unnoticed.
    static const bool available = island_nav_available() != 0;
    static bool said = false;
    if (!available && !std::exchange(said, true))
        LogWarning("navigation: the page could not load the navigation library; villagers and workers stand still");
    return available;
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The desktop's Recast config (Navigation.cpp's ConfigFor), flat for the page.
std::array<float, 24> BakeConfig(const NavMeshBuildSettings& s, const NavMeshGeometry& g) {
    // Reads the first vertex without a check. Bake refuses geometry with no triangles before it
    // comes here.
    Vector3 low{g.vertices[0], g.vertices[1], g.vertices[2]}, high = low;
    for (size_t i = 0; i + 2 < g.vertices.size(); i += 3) {
        const Vector3 v{g.vertices[i], g.vertices[i + 1], g.vertices[i + 2]};
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    // Floors on whole cell heights (the grass at 0) come out exactly half a cell up, with room
    // above the highest floor for an agent to stand.
    low.y = (std::floor(low.y / s.cellHeight) - 0.5f) * s.cellHeight;
    high.y += s.agentHeight;
    // Rounds to the nearest whole cell: an extent of 10 with cells of 0.3 is 33.3, so 33 cells.
    const auto cells = [&](float extent) { return static_cast<float>(static_cast<int>((extent / s.cellSize) + 0.5f)); };
    // The page reads these 24 values by position. Height and radius round up and climb rounds
    // down, so whole cells never make an agent smaller or a better climber than asked: with cells
    // 0.3 high, a height of 2 becomes 7 cells and a climb of 0.5 becomes 1.
    return {s.cellSize,
            s.cellHeight,
            s.agentSlope,
            std::ceil(s.agentHeight / s.cellHeight),
            std::floor(s.agentClimb / s.cellHeight),
            std::ceil(s.agentRadius / s.cellSize),
            static_cast<float>(static_cast<int>(12 / s.cellSize)),
            1.3f,
            static_cast<float>(static_cast<int>(s.minRegionArea)),
            400,
            kVertsPerPolygon,
            s.cellSize * 6,
            s.cellHeight,
            low.x, low.y, low.z,
            high.x, high.y, high.z,
            cells(high.x - low.x),
            cells(high.z - low.z),
            s.agentHeight,
            s.agentRadius,
            s.agentClimb};
}

int BandOf(int priority) {
    // Integer division: 24 * 4 / 100 is 0, 25 gives 1 and 99 gives 3. The clamp keeps 100 from
    // giving a band 4 that does not exist.
    return std::clamp(priority, 0, 99) * kBands / 100;
}

// The desktop's crowd parameters (NavMeshSurface.cpp's ParamsOf), flat for the page.
std::array<float, 9> ParamsOf(const NavMeshAgent& agent, bool stopped) {
    const int band = BandOf(agent.avoidancePriority);
    int flags = kAnticipateTurns | kOptimizeVis | kOptimizeTopo;
    float queryRange = agent.radius * 8;
    if (agent.avoidOthers)
        flags |= kObstacleAvoidance | kSeparation;
    else
        queryRange = 0.01f;  // no neighbours in reach: nothing to avoid and nothing to push apart
    // Same order as Detour's dtCrowdAgentParams. A stopped agent stays in the crowd with a top
    // speed of 0. The band goes in twice, as separation weight and as avoidance type: priority 50
    // is band 2, so weight 3 and type 2.
    return {agent.radius, agent.height, agent.acceleration, stopped ? 0 : agent.speed, queryRange,
            agent.radius * 30, 1 + static_cast<float>(band), static_cast<float>(flags), static_cast<float>(band)};
}

Vector3 Corner(const CrowdState& s, int i) {
    return {s.corners[3 * i], s.corners[3 * i + 1], s.corners[3 * i + 2]};
}

float AngleBetween(Quaternion a, Quaternion b) {
    // A quaternion and its negative are the same turn, so fabs picks the shorter way round. The
    // min keeps a dot product rounded to just above 1 from making acos return NaN. A dot of 0.7071
    // comes out as about 90 degrees.
    const float d = std::min(1.0f, std::fabs(Quaternion::Dot(a, b)));
    return 2 * std::acos(d) * 57.29578f;
}

}  // namespace

// ---- meshes and queries ----

NavMeshData::~NavMeshData() {
    // Also drops the mesh on the page. The data is held by shared_ptr, so this runs when the last
    // holder lets go.
    delete navMesh;
}

std::shared_ptr<NavMeshData> NavMeshData::Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                               std::string* problem) {
    const auto fail = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return nullptr;
    };
    if (!Available()) return fail("the page has no navigation library");
    if (geometry.TriangleCount() == 0) return fail("no geometry on the surface's layers");
    const std::array<float, 24> config = BakeConfig(settings, geometry);
    // Zeroed, so it reads as an empty text if the page writes no reason.
    char why[160] = {};
    const int number =
        island_nav_bake(config.data(), geometry.vertices.data(), static_cast<int>(geometry.vertices.size()),
                        geometry.triangles.data(), static_cast<int>(geometry.triangles.size()), why, sizeof why);
    if (number == 0) return fail(why);
    std::shared_ptr<NavMeshData> result(new NavMeshData());
    result->built = settings;
    result->navMesh = new dtNavMesh(number);
    return result;
}

std::uint64_t NavMeshData::WalksAskedFor() {
    return walksAskedFor;
}

std::optional<Vector3> NavMeshData::SamplePosition(Vector3 p, float maxDistance) const {
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    // The search runs in mesh space, so the point goes in through ToMesh and the hit comes back
    // through FromMesh. Passing &p.x relies on Vector3 being three floats side by side.
    p = ToMesh(p);
    Vector3 hit;
    unsigned ref = 0;
    if (!island_nav_nearest(navMesh->number, &p.x, extents, &hit.x, &ref)) return std::nullopt;
    // The box search finds polygons in a box: keep the promise of a distance.
    if (Vector3::Distance(hit, p) > maxDistance * 1.7321f) return std::nullopt;
    return FromMesh(hit);
}

std::optional<NavMeshData::Walk> NavMeshData::FindWalk(Vector3 from, Vector3 to) const {
    ++walksAskedFor;
    from = ToMesh(from);
    to = ToMesh(to);
    float out[5];
    unsigned endPolygon = 0;
    if (!island_nav_walk(navMesh->number, &from.x, &to.x, out, &endPolygon)) return std::nullopt;
    Walk walk;
    walk.length = out[0];
    walk.end = FromMesh({out[1], out[2], out[3]});
    // False when the walk ends short of the wanted point. SetDestination still takes such a walk,
    // while PathLength gives no length for it.
    walk.complete = out[4] != 0;
    walk.endPolygon = endPolygon;
    return walk;
}

std::optional<float> NavMeshData::PathLength(Vector3 from, Vector3 to) const {
    const std::optional<Walk> walk = FindWalk(from, to);
    if (!walk || !walk->complete) return std::nullopt;
    return walk->length;
}

int NavMeshData::PolygonCount() const {
    return island_nav_polygons(navMesh->number);
}

float NavMeshData::WalkableArea() const {
    return static_cast<float>(island_nav_area(navMesh->number));
}

// ---- surfaces ----

// A rebuild asked for: baked at once (no threads here), swapped in on its frame.
struct NavMeshSurface::BakeJob {
    // Geometry and settings stay with the job because FinishBake hands them to Remember, for the
    // next StartBake to compare with. A failed bake leaves result null and the reason in problem.
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    std::shared_ptr<NavMeshData> result;
    std::string problem;
    unsigned long long swapFrame = 0;
};

NavMeshSurface::NavMeshSurface() = default;
// Defined here, where BakeJob and dtCrowd are complete types, as deleting them through unique_ptr
// needs.
NavMeshSurface::~NavMeshSurface() = default;

NavMeshSurface* NavMeshSurface::Find(int agentTypeID) {
    World* world = World::Current();
    // The first enabled surface wins when several match. Comparing home keeps agents of one world
    // off the surfaces of another.
    for (NavMeshSurface* s : Registered().surfaces)
        if (s->agentTypeID == agentTypeID && s->home == world) return s;
    return nullptr;
}

void NavMeshSurface::OnEnable() {
    home = World::Current();
    Registered().surfaces.push_back(this);
    AdoptWaiting();
}

void NavMeshSurface::AdoptWaiting() {
    Registry& r = Registered();
    // Gathered first, because the second loop erases from waiting, which would upset a loop
    // running over it.
    std::vector<NavMeshAgent*> joining;
    for (NavMeshAgent* a : r.waiting)
        if (a->agentTypeID == agentTypeID && a->home == home) joining.push_back(a);
    for (NavMeshAgent* a : joining) {
        std::erase(r.waiting, a);
        Join(a);
    }
}

void NavMeshSurface::OnDisable() {
    Registry& r = Registered();
    std::erase(r.surfaces, this);
    // A copy, since Leave erases from agents. The walking flag and target are left alone, so an
    // agent adopted again takes its walk up in AddToCrowd.
    const std::vector<NavMeshAgent*> leaving = agents;
    for (NavMeshAgent* a : leaving) {
        Leave(a);
        r.waiting.push_back(a);
    }
}

void NavMeshSurface::OnDestroy() {
    job.reset();
}

bool NavMeshSurface::BuildNavMesh() {
    if (!Available()) return false;
    const auto start = std::chrono::steady_clock::now();
    // home is empty until the surface has been enabled, and the current world stands in for it.
    NavMeshGeometry geometry = NavMeshGeometry::Collect(home ? *home : *World::Current(), layerMask);
    timing.gather = Milliseconds(start);
    const auto built = std::chrono::steady_clock::now();
    std::string problem;
    std::shared_ptr<NavMeshData> data = NavMeshData::Bake(geometry, settings, &problem);
    timing.build = Milliseconds(built);
    if (!data) {
        LogWarning("NavMeshSurface " + gameObject->name + ": " + problem + "; the old mesh stays");
        return false;
    }
    // Comes before Use, which takes the data away; this call gets its own share of it.
    Remember(std::move(geometry), settings, data);
    Use(std::move(data));
    return true;
}

void NavMeshSurface::RequestRebuild() {
    if (!Available()) return;
    // One job at a time. Three requests while one is pending only set the flag, so they lead to a
    // single further bake, which collects the geometry as it is when FinishBake starts it.
    if (job) {
        bakeAgain = true;
        return;
    }
    StartBake();
}

void NavMeshSurface::StartBake() {
    const auto start = std::chrono::steady_clock::now();
    job = std::make_unique<BakeJob>();
    // Collected now, not on the swap frame: a change to the world after this needs another
    // request.
    job->geometry = NavMeshGeometry::Collect(home ? *home : *World::Current(), layerMask);
    job->settings = settings;
    job->swapFrame = Time::frameCount() + kSwapFrames;
    timing.gather = Milliseconds(start);
    const auto built = std::chrono::steady_clock::now();
    // Equal input skips the bake but not the swap. FinishBake still calls Use, so the crowd is
    // made anew and rebuilt is invoked.
    if (baked && baked->SameInput(job->geometry, job->settings))
        job->result = baked->data;  // nothing on the layers changed
    else
        job->result = NavMeshData::Bake(job->geometry, job->settings, &job->problem);
    timing.build = Milliseconds(built);
}

void NavMeshSurface::FinishBake() {
    // Emptied before Use invokes rebuilt, so a listener that asks for a rebuild starts a new job
    // instead of flagging the finished one.
    std::unique_ptr<BakeJob> finished = std::move(job);
    if (finished->result) {
        Remember(std::move(finished->geometry), finished->settings, finished->result);
        Use(std::move(finished->result));
    } else
        LogWarning("NavMeshSurface " + gameObject->name + ": " + finished->problem + "; the old mesh stays");
    if (std::exchange(bakeAgain, false)) StartBake();
}

void NavMeshSurface::Use(std::shared_ptr<NavMeshData> data) {
    const auto start = std::chrono::steady_clock::now();
    navData = std::move(data);
    if (isActiveAndEnabled()) AdoptWaiting();
    // The crowd is made from navData, so the new mesh must be in place by now, and agents can only
    // be added once the crowd exists. Listeners of rebuilt come last and find the agents already
    // placed.
    ResetCrowd();
    for (NavMeshAgent* a : agents) AddToCrowd(a);
    ++rebuilds;
    timing.swap = Milliseconds(start);
    rebuilt.Invoke();
}

void NavMeshSurface::ResetCrowd() {
    crowd.reset();
    // Indices belong to the crowd just dropped and mean nothing in the next one.
    for (NavMeshAgent* a : agents) a->crowdIndex = -1;
    // The crowd is sized for its widest agent: settings of 0.5 with agents of 0.4 and 0.9 give
    // 0.9. An agent that joins later does not raise it until the next reset.
    float maxRadius = settings.agentRadius;
    for (NavMeshAgent* a : agents) maxRadius = std::max(maxRadius, a->radius);
    const int number = island_crowd_new(navData->mesh()->number, kMaxAgents, maxRadius);
    if (number == 0)
        LogWarning("NavMeshSurface " + gameObject->name + ": the crowd could not be made");
    else
        crowd = std::make_unique<dtCrowd>(number);
}

void NavMeshSurface::WaitForSurface(NavMeshAgent* agent) {
    Registered().waiting.push_back(agent);
}

void NavMeshSurface::StopWaiting(NavMeshAgent* agent) {
    std::erase(Registered().waiting, agent);
}

// Needs a crowd and a valid crowdIndex; the callers check both.
void NavMeshSurface::UpdateParams(NavMeshAgent* agent) {
    const std::array<float, 9> params = ParamsOf(*agent, agent->stopped);
    island_crowd_params(crowd->number, agent->crowdIndex, params.data());
}

void NavMeshSurface::Join(NavMeshAgent* agent) {
    agents.push_back(agent);
    Registered().joined.push_back(agent);
    agent->surface = this;
    // Before the first mesh there is no crowd; the agent is only listed, and Use adds it later.
    if (crowd) AddToCrowd(agent);
}

void NavMeshSurface::Leave(NavMeshAgent* agent) {
    // Must come before the index is cleared. The agent is not put on the waiting list here;
    // OnDisable of the surface does that itself, as Warp and a disabled agent do not want it.
    if (crowd && agent->crowdIndex >= 0) island_crowd_remove(crowd->number, agent->crowdIndex);
    agent->crowdIndex = -1;
    agent->surface = nullptr;
    std::erase(agents, agent);
    std::erase(Registered().joined, agent);
}

void NavMeshSurface::AddToCrowd(NavMeshAgent* agent) {
    // A pending warp wins over the transform and is used up by this attempt, whether or not the
    // mesh is in reach.
    const Vector3 wanted = agent->pendingWarp.value_or(agent->transform()->position());
    agent->pendingWarp.reset();
    const std::optional<Vector3> at = navData->SamplePosition(wanted, kPlaceDistance);
    if (!at) {
        // Often made somewhere and warped into place straight after (a worker is built at its
        // house, then sent to its door): the warp joins it then. Asked to walk before that, it
        // says so (NavMeshAgent::NoteOffSurface).
        agent->crowdIndex = -1;
        return;
    }
    agent->offSurfaceNoted = false;
    const Vector3 on = navData->ToMesh(*at);
    const std::array<float, 9> params = ParamsOf(*agent, agent->stopped);
    agent->crowdIndex = island_crowd_add(crowd->number, &on.x, params.data());
    agent->settled = false;
    if (agent->crowdIndex < 0 || agent->crowdIndex >= kMaxAgents) {
        agent->crowdIndex = -1;
        LogWarning("NavMeshSurface " + gameObject->name + ": the crowd is full");
        return;
    }
    // Has to come before the walk is asked for again, since SetDestination measures from the
    // transform.
    agent->transform()->SetPosition(*at);
    if (agent->walking) {
        const Vector3 target = agent->target;
        // The route belonged to the old crowd, so it is asked for again. SetDestination sets
        // walking only on success; clearing it first leaves the agent standing when the target can
        // no longer be reached.
        agent->walking = false;
        agent->SetDestination(target);
    }
}

void NavMeshSurface::Update() {
    // The swap comes before the step, so agents are stepped and read back in the new crowd.
    if (job && Time::frameCount() >= job->swapFrame) FinishBake();
    if (!crowd || agents.empty()) return;
    const float dt = Time::deltaTime();
    // With no time passed, as in a pause, agents keep their places.
    if (dt <= 0) return;
    island_crowd_step(crowd->number, dt);
    for (NavMeshAgent* a : agents)
        if (a->crowdIndex >= 0) SyncAgent(a, dt);
}

void NavMeshSurface::SyncAgent(NavMeshAgent* agent, float dt) {
    CrowdState& state = crowd->agents[static_cast<size_t>(agent->crowdIndex)];
    island_crowd_read(crowd->number, agent->crowdIndex, reinterpret_cast<float*>(&state));
    Vector3 position = navData->FromMesh(state.npos);
    agent->moving = state.vel;
    // Steer may change both position and moving, so the transform is written and the agent turned
    // after it. A stopped agent skips this but keeps walking set, and goes on when released.
    if (agent->walking && !agent->stopped) Steer(agent, nullptr, position, dt);
    agent->transform()->SetPosition(position);
    if (agent->updateRotation) Turn(agent, dt);
}

// The desktop's steering (NavMeshSurface.cpp's Steer): arrival, the last stretch walked
// straight at full speed once the point is in sight, and the length left along the corners.
void NavMeshSurface::Steer(NavMeshAgent* agent, dtCrowdAgent*, Vector3& position, float dt) {
    const CrowdState& state = crowd->agents[static_cast<size_t>(agent->crowdIndex)];
    const Vector3 target = agent->target;
    const Vector3 flat{target.x - position.x, 0, target.z - position.z};
    // Measured on the ground plane, so a difference in height does not put off arrival.
    const float straight = flat.Magnitude();
    const float step = agent->speed * dt;
    // On the last stretch one step's length also counts as arrived, so the agent cannot overshoot:
    // at speed 3.5 and dt 0.02 that is 0.07.
    if (straight <= std::max(NavMeshAgent::kArriveDistance, agent->approaching ? step : 0.0f)) {
        Arrive(agent, nullptr, position);
        return;
    }
    if (agent->approaching) {
        // Below 1, since the check above caught any distance within a step. With 0.7 left and a
        // step of 0.07, k is 0.1 and 0.63 remains.
        const float k = step / straight;
        position = {position.x + flat.x * k, Lerp(position.y, target.y, k), position.z + flat.z * k};
        const Vector3 on = navData->ToMesh(position);
        island_crowd_place(crowd->number, agent->crowdIndex, &on.x, 0);
        agent->moving = flat * (agent->speed / straight);
        agent->remaining = straight - step;
        return;
    }
    const int corners = static_cast<int>(state.ncorners);
    if (static_cast<int>(state.targetState) != kTargetValid || corners == 0) return;  // keeps the last length
    // Adds up agent to first corner, then corner to corner. The state holds at most four corners,
    // so when the last is not the path's end the rest is taken as a straight line to the target.
    float length = Vector3::Distance(navData->ToMesh(position), Corner(state, 0));
    for (int i = 1; i < corners; ++i) length += Vector3::Distance(Corner(state, i - 1), Corner(state, i));
    const int last = corners - 1;
    const bool endInSight = static_cast<int>(state.cornerFlags[static_cast<size_t>(last)]) & kStraightPathEnd;
    if (!endInSight) length += Vector3::Distance(Corner(state, last), navData->ToMesh(target));
    agent->remaining = length;
    // Only when the path's end is the single corner left and lies within two radii (0.8 for a
    // radius of 0.4). The crowd's own move is stopped, and from the next step the approaching
    // branch moves the agent.
    if (endInSight && corners == 1 && straight <= agent->radius * 2) {
        island_crowd_stop(crowd->number, agent->crowdIndex);
        agent->approaching = true;
    }
}

void NavMeshSurface::Arrive(NavMeshAgent* agent, dtCrowdAgent*, Vector3& position) {
    // Lands exactly on the target. position is SyncAgent's variable, so the transform gets it too,
    // and the crowd is told the same place or the next read would pull the agent back.
    position = agent->target;
    const Vector3 on = navData->ToMesh(position);
    island_crowd_place(crowd->number, agent->crowdIndex, &on.x, 0);
    island_crowd_stop(crowd->number, agent->crowdIndex);
    agent->walking = false;
    agent->approaching = false;
    agent->remaining = 0;
    agent->moving = Vector3::zero();
}

void NavMeshSurface::Turn(NavMeshAgent* agent, float dt) {
    const Vector3 flat{agent->moving.x, 0, agent->moving.z};
    // Slower than this the direction is mostly jitter from being pushed about, so the agent keeps
    // its facing.
    if (flat.Magnitude() <= 0.1f) return;
    // Yaw is measured from +z: moving along +z is 0 degrees, along +x is 90.
    const Quaternion want = Quaternion::Euler(0, std::atan2(flat.x, flat.z) * 57.29578f, 0);
    const Quaternion have = agent->transform()->rotation();
    const float angle = AngleBetween(have, want);
    const float turn = agent->angularSpeed * dt;
    // At 120 degrees a second and dt 0.05 the turn is 6, so with 90 to go Slerp gets 6 / 90. The
    // first case also covers an angle of 0, which would otherwise be divided by.
    agent->transform()->SetRotation(angle <= turn ? want : Quaternion::Slerp(have, want, turn / angle));
}

// ---- agents ----

void NavMeshAgent::OnEnable() {
    // Set before the lookup, since both Find and a later AdoptWaiting go by the world.
    home = World::Current();
    if (NavMeshSurface* s = NavMeshSurface::Find(agentTypeID))
        s->Join(this);
    else
        NavMeshSurface::WaitForSurface(this);
}

void NavMeshAgent::OnDisable() {
    if (surface)
        surface->Leave(this);
    else
        NavMeshSurface::StopWaiting(this);
    walking = false;
    approaching = false;
    remaining = 0;
}

bool NavMeshAgent::SetDestination(Vector3 point) {
    if (surface && surface->crowd && crowdIndex < 0) NoteOffSurface();
    // Every refusal returns before target or the walk is changed, so an agent already walking
    // carries on to its old target.
    if (!surface || !surface->crowd || crowdIndex < 0) return false;
    const NavMeshData& data = *surface->data();
    const std::optional<Vector3> end = data.SamplePosition(point, kDestinationReach);
    if (!end) return false;
    const std::optional<NavMeshData::Walk> walk = data.FindWalk(transform()->position(), *end);
    if (!walk) return false;
    const Vector3 onMesh = data.ToMesh(walk->end);
    const auto polygon = static_cast<unsigned>(walk->endPolygon);
    if (!island_crowd_move(surface->crowd->number, crowdIndex, polygon, &onMesh.x)) return false;
    // The end of the walk found, which may lie short of the point asked for; true means a walk was
    // accepted, not that it reaches the point.
    target = walk->end;
    approaching = false;
    remaining = walk->length;
    // A length of 0 means the agent is already there: still a success, but the crowd's move is
    // called off.
    walking = remaining > 0;
    if (!walking) island_crowd_stop(surface->crowd->number, crowdIndex);
    return true;
}

bool NavMeshAgent::Warp(Vector3 position) {
    // Cleared before anything else, so joining again does not take up the old walk. This holds
    // even when the warp is then refused.
    walking = false;
    approaching = false;
    remaining = 0;
    if (!surface || !surface->crowd) {
        // Put on the mesh when there is one.
        pendingWarp = position;
        transform()->SetPosition(position);
        return true;
    }
    const std::optional<Vector3> at = surface->data()->SamplePosition(position, kDestinationReach * 2);
    if (!at) return false;
    NavMeshSurface* on = surface;
    on->Leave(this);
    // AddToCrowd reads this in place of the transform, which still has the old position. It must
    // be set between Leave and Join.
    pendingWarp = *at;
    on->Join(this);
    return crowdIndex >= 0;
}

void NavMeshAgent::ResetPath() {
    walking = false;
    approaching = false;
    remaining = 0;
    if (surface && surface->crowd && crowdIndex >= 0) island_crowd_stop(surface->crowd->number, crowdIndex);
}

void NavMeshAgent::SetStopped(bool value) {
    if (stopped == value) return;
    stopped = value;
    if (!surface || !surface->crowd || crowdIndex < 0) return;
    // ParamsOf reads stopped, so the flag is set first. The path is kept, so releasing the agent
    // only gives it its speed back.
    surface->UpdateParams(this);
    if (stopped) {
        island_crowd_place(surface->crowd->number, crowdIndex, nullptr, 1);
        moving = Vector3::zero();
    }
}

void NavMeshAgent::SetAvoidancePriority(int priority) {
    // Kept even while off the mesh; AddToCrowd sends it when the agent gets on.
    avoidancePriority = std::clamp(priority, 0, 99);
    if (surface && surface->crowd && crowdIndex >= 0) surface->UpdateParams(this);
}

// ---- what the page's tests read ----

namespace web {

std::vector<Vector3> WalkerPositions() {
    std::vector<Vector3> positions;
    // A warp on a surface leaves and joins again, which moves the agent to the end of this order.
    for (const NavMeshAgent* a : Registered().joined)
        if (a->isOnNavMesh()) positions.push_back(a->transform()->position());
    return positions;
}

}  // namespace web
}  // namespace engine
