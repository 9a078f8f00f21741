#include "engine/NavMeshSurface.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {

// How far from the surface an agent may stand and still be put on it.
constexpr float kPlaceDistance = 8;
// Avoidance settings by priority band (0-24, 25-49, 50-74, 75-99): the more important an
// agent, the less it weighs side steps and the straighter it keeps its way.
constexpr int kBands = 4;

struct Registry {
    std::vector<NavMeshSurface*> surfaces;  // enabled
    std::vector<NavMeshAgent*> waiting;     // enabled agents with no surface yet
};

Registry& Registered() {
    static Registry registry;
    return registry;
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The flags under which an agent reacts to the agents round it.
constexpr unsigned char kAvoidanceFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;

int BandOf(int priority) {
    return std::clamp(priority, 0, 99) * kBands / 100;
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, bool stopped) {
    dtCrowdAgentParams p{};
    p.radius = agent.radius;
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = stopped ? 0 : agent.speed;
    p.collisionQueryRange = agent.radius * 8;
    p.pathOptimizationRange = agent.radius * 30;
    p.separationWeight = 1 + static_cast<float>(BandOf(agent.avoidancePriority));
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (agent.avoidOthers) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    } else {
        // No neighbours in reach: nothing to avoid and nothing to push apart.
        p.collisionQueryRange = 0.01f;
    }
    p.obstacleAvoidanceType = static_cast<unsigned char>(BandOf(agent.avoidancePriority));
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

float AngleBetween(Quaternion a, Quaternion b) {
    const float d = std::min(1.0f, std::fabs(Quaternion::Dot(a, b)));
    return 2 * std::acos(d) * 57.29578f;
}

// Equal to the bit (so -0 and 0 differ, and a NaN equals itself): a memo of a pure function's
// inputs may only be trusted for the very same inputs.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The transform's world rotation as its pose has it, without working out the rest of the pose
// (the turn is the only reader of a walker's pose in most frames, and it reads the rotation).
Quaternion WorldRotation(const Transform& transform) {
    const Transform* parent = transform.parent();
    return parent ? parent->rotation() * transform.localRotation() : transform.localRotation();
}

float Yaw(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * 57.29578f;
}

// How long a walker's corridor waits before the crowd looks for a better way round the
// polygons just ahead, in seconds.
constexpr float kTidyInterval = 0.5f;

bool WaitsForTidying(const dtCrowdAgent& ca) {
    return ca.active && ca.state == DT_CROWDAGENT_STATE_WALKING &&
           ca.targetState != DT_CROWDAGENT_TARGET_NONE && ca.targetState != DT_CROWDAGENT_TARGET_VELOCITY &&
           (ca.params.updateFlags & DT_CROWD_OPTIMIZE_TOPO);
}

}  // namespace

// A bake under way: the geometry copied on the main thread, built on the worker.
struct NavMeshSurface::BakeJob {
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    // What the mesh in use was baked from, and the mesh: the same input gives the same mesh.
    std::shared_ptr<const Baked> previous;
    std::shared_ptr<NavMeshData> result;
    std::string problem;
    double buildMs = 0;
    std::atomic<bool> done{false};
    unsigned long long swapFrame = 0;
    std::thread worker;

    ~BakeJob() {
        if (worker.joinable()) worker.join();
    }
};

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() {
    job.reset();  // waits for a bake still running
}

NavMeshSurface* NavMeshSurface::Find(int agentTypeID) {
    World* world = World::Current();
    for (NavMeshSurface* s : Registered().surfaces)
        if (s->agentTypeID == agentTypeID && s->home == world) return s;
    return nullptr;
}

void NavMeshSurface::OnEnable() {
    home = World::Current();
    Registered().surfaces.push_back(this);
    AdoptWaiting();
}

// Agents enabled before a surface of their type: they join it now.
void NavMeshSurface::AdoptWaiting() {
    Registry& r = Registered();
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
    const auto start = std::chrono::steady_clock::now();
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
    Remember(std::move(geometry), settings, data);
    Use(std::move(data));
    return true;
}

void NavMeshSurface::RequestRebuild() {
    if (job) {
        bakeAgain = true;
        return;
    }
    StartBake();
}

void NavMeshSurface::StartBake() {
    const auto start = std::chrono::steady_clock::now();
    job = std::make_unique<BakeJob>();
    job->geometry = NavMeshGeometry::Collect(home ? *home : *World::Current(), layerMask);
    job->settings = settings;
    job->swapFrame = Time::frameCount() + kSwapFrames;
    timing.gather = Milliseconds(start);
    job->previous = baked;
    BakeJob* running = job.get();
    running->worker = std::thread([running] {
        const auto built = std::chrono::steady_clock::now();
        if (running->previous && running->previous->SameInput(running->geometry, running->settings))
            running->result = running->previous->data;  // nothing on the layers changed
        else {
            // Only the tiles whose triangles changed are baked; the rest come from the mesh in use.
            const NavMeshData* inUse = running->previous ? running->previous->data.get() : nullptr;
            NavMeshBakeStats stats;
            running->result =
                NavMeshData::Bake(running->geometry, running->settings, inUse, stats, &running->problem);
        }
        running->buildMs = Milliseconds(built);
        running->done.store(true, std::memory_order_release);
    });
}

void NavMeshSurface::FinishBake() {
    std::unique_ptr<BakeJob> finished = std::move(job);
    finished->worker.join();  // done long since, but on the slowest machines
    timing.build = finished->buildMs;
    if (finished->result) {
        Remember(std::move(finished->geometry), finished->settings, finished->result);
        Use(std::move(finished->result));
    } else
        LogWarning("NavMeshSurface " + gameObject->name + ": " + finished->problem + "; the old mesh stays");
    if (bakeAgain) {
        bakeAgain = false;
        StartBake();
    }
}

void NavMeshSurface::Use(std::shared_ptr<NavMeshData> data) {
    const auto start = std::chrono::steady_clock::now();
    navData = std::move(data);
    if (isActiveAndEnabled()) AdoptWaiting();
    ResetCrowd();
    for (NavMeshAgent* a : agents) AddToCrowd(a);
    ++rebuilds;
    timing.swap = Milliseconds(start);
    rebuilt.Invoke();
}

void NavMeshSurface::ResetCrowd() {
    crowd = std::make_unique<dtCrowd>();
    float maxRadius = settings.agentRadius;
    for (NavMeshAgent* a : agents) maxRadius = std::max(maxRadius, a->radius);
    crowd->init(kMaxAgents, maxRadius, navData->mesh());
    for (int band = 0; band < kBands; ++band) {
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
        // Band 0 barely steps aside; band 3 gives way readily.
        p.weightSide = 0.5f + 1.0f * static_cast<float>(band);
        p.weightToi = 1.0f + 1.0f * static_cast<float>(band);
        crowd->setObstacleAvoidanceParams(band, &p);
    }
    for (NavMeshAgent* a : agents) a->crowdIndex = -1;
    lone.assign(kMaxAgents, LoneWalker{});
    aloneSlots.clear();
    NoteCrowdParams();
}

void NavMeshSurface::WaitForSurface(NavMeshAgent* agent) {
    Registered().waiting.push_back(agent);
}

void NavMeshSurface::StopWaiting(NavMeshAgent* agent) {
    std::erase(Registered().waiting, agent);
}

void NavMeshSurface::UpdateParams(NavMeshAgent* agent) {
    const dtCrowdAgentParams params = ParamsOf(*agent, agent->stopped);
    crowd->updateAgentParameters(agent->crowdIndex, &params);
    NoteCrowdParams();
}

void NavMeshSurface::Join(NavMeshAgent* agent) {
    agents.push_back(agent);
    agent->surface = this;
    if (crowd) AddToCrowd(agent);
}

void NavMeshSurface::Leave(NavMeshAgent* agent) {
    if (crowd && agent->crowdIndex >= 0) {
        crowd->removeAgent(agent->crowdIndex);
        lone[static_cast<size_t>(agent->crowdIndex)] = LoneWalker{};
    }
    agent->crowdIndex = -1;
    agent->surface = nullptr;
    std::erase(agents, agent);
    NoteCrowdParams();
}

void NavMeshSurface::AddToCrowd(NavMeshAgent* agent) {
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
    const float pos[3] = {on.x, on.y, on.z};
    const dtCrowdAgentParams params = ParamsOf(*agent, agent->stopped);
    agent->crowdIndex = crowd->addAgent(pos, &params);
    agent->settled = false;
    if (agent->crowdIndex < 0) {
        LogWarning("NavMeshSurface " + gameObject->name + ": the crowd is full");
        return;
    }
    NoteCrowdParams();
    lone[static_cast<size_t>(agent->crowdIndex)] = LoneWalker{};
    agent->transform()->SetPosition(*at);
    if (agent->walking) {
        const Vector3 target = agent->target;
        agent->walking = false;
        agent->SetDestination(target);
    }
}

void NavMeshSurface::Update() {
    if (job && Time::frameCount() >= job->swapFrame) FinishBake();
    if (!crowd || agents.empty()) return;
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    Survey(dt);
    const bool resting = RestSettled(dt);
    HandBackToCrowd();
    crowd->update(dt, nullptr);
    StepLoneWalkers(dt);
    if (resting) WakeResting();
    for (const AgentStep& step : stepping) {
        SyncAgent(step, dt);
        NoteSettled(step.agent, step.ca);
    }
}

// Whether some agent steers round others, and the farthest any agent looks for neighbours:
// they change only with an agent's settings, so they are worked out when those change
// rather than read from every agent's record each step.
void NavMeshSurface::NoteCrowdParams() {
    avoiding = false;
    neighbourReach = 0;
    if (!crowd) return;
    for (const NavMeshAgent* a : agents) {
        if (a->crowdIndex < 0) continue;
        const dtCrowdAgentParams& p = crowd->getAgent(a->crowdIndex)->params;
        if (p.updateFlags & kAvoidanceFlags) avoiding = true;
        neighbourReach = std::max(neighbourReach, p.collisionQueryRange);
    }
}

// An agent with no way to go and no speed is a fixed point of the crowd's step: it moves nobody
// and nobody moves it, unless another agent comes within the reach at which the step pushes
// overlapping agents apart (a walker setting out from the home point another stands on) or,
// where agents steer round one another, at which they see each other. Such an agent sits the
// step out (the crowd steps its active agents only), so the frame pays for those that walk.
// Where agents steer round others, a standing one also weighs the walls near it, so it rests
// only once a step with nobody in sight left it as it was: each step it sits out would have
// had the very same input.
//
// The settled agents were found in the survey of the step (Survey).
bool NavMeshSurface::RestSettled(float dt) {
    walkingAlone.clear();
    resting.clear();
    if (!avoiding) PickLoneWalkers(neighbourReach);
    if (!standingAgentsRest ||
        std::none_of(stepping.begin(), stepping.end(), [](const AgentStep& s) { return s.settled; }))
        return false;
    steppers.clear();
    for (const AgentStep& s : stepping)
        if (!s.settled) steppers.push_back(s.at);
    for (const AgentStep& s : stepping) {
        if (!s.settled || NearAStepper(s.at, neighbourReach)) continue;
        s.ca->targetReplanTime += dt;  // the one clock the step keeps for a standing agent
        s.ca->active = false;
        resting.push_back(s.ca);
    }
    stepsSatOut += static_cast<long long>(resting.size());
    return !resting.empty();
}

// One pass over the agents on the mesh, in the order they joined, reading each agent and its
// crowd record once: a settled agent that no longer stands still is settled no more, and what
// the choices of who rests and who walks alone read is copied into `stepping`.
void NavMeshSurface::Survey(float dt) {
    stepping.clear();
    const bool pickingWalkers = !avoiding && loneWalkersStepAlone;
    for (NavMeshAgent* a : agents) {
        if (a->crowdIndex < 0) continue;
        dtCrowdAgent* ca = crowd->getEditableAgent(a->crowdIndex);
        if (a->settled && !StillSettled(a, ca)) a->settled = false;
        AgentStep& s = stepping.emplace_back();
        s.agent = a;
        s.ca = ca;
        s.slot = a->crowdIndex;
        dtVcopy(s.at, ca->npos);
        s.settled = a->settled;
        s.mayWalkAlone = pickingWalkers && WalksAlone(a, ca);
        s.waited = pickingWalkers && WaitsForTidying(*ca) ? ca->topologyOptTime + dt : -1;
        s.alone = false;
    }
}

// Whether an agent that is stepped this frame stands within reach (a settled one stepped
// here is left as it is, so only those not settled can reach it; the agent asked about is
// settled, so it is not among them).
bool NavMeshSurface::NearAStepper(const float* at, float reach) const {
    const float within = reach * reach * 1.0001f + 1e-6f;
    for (const float* p : steppers)
        if (dtVdist2DSqr(at, p) <= within) return true;
    return false;
}

void NavMeshSurface::WakeResting() {
    for (dtCrowdAgent* ca : resting) ca->active = true;
}

// Settled once a step left it where the step before had, standing with no target and no speed.
void NavMeshSurface::NoteSettled(NavMeshAgent* agent, const dtCrowdAgent* ca) {
    if (agent->settled) return;
    agent->settled = StillSettled(agent, ca);
    agent->restingAt = ToVector(ca->npos);
}

// The neighbours are those of the agent's last step in the crowd (a step sat out leaves them).
bool NavMeshSurface::StillSettled(const NavMeshAgent* agent, const dtCrowdAgent* ca) const {
    const auto still = [](const float* v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; };
    return !agent->walking && ca->state == DT_CROWDAGENT_STATE_WALKING &&
           ca->targetState == DT_CROWDAGENT_TARGET_NONE && still(ca->vel) && still(ca->dvel) &&
           still(ca->nvel) && (!avoiding || ca->nneis == 0) && ToVector(ca->npos) == agent->restingAt;
}

void NavMeshSurface::SyncAgent(const AgentStep& step, float dt) {
    NavMeshAgent* agent = step.agent;
    dtCrowdAgent* ca = step.ca;
    const Vector3 meshPosition = ToVector(ca->npos);
    Vector3 position = navData->FromMesh(meshPosition);
    agent->moving = ToVector(ca->vel);
    if (agent->walking && !agent->stopped) Steer(agent, ca, position, dt);
    Place(agent, position);
    if (agent->updateRotation) Turn(agent, dt);
}

// Setting a transform's position costs even when the point is the same (it and everything
// under it work their poses out again), and a standing agent is put on the same point frame
// after frame. So the point is set only when it differs from the one set last time, or the
// transform was moved since by something else (it then snaps back, as it always did), or its
// parent's pose changed: otherwise setting it would give the very local position it has.
void NavMeshSurface::Place(NavMeshAgent* agent, Vector3 position) {
    Transform* transform = agent->transform();
    const Transform* parent = transform->parent();
    const unsigned long long parentRevision = parent ? parent->poseRevision() : 0;
    NavMeshAgent::PlaceMemo& last = agent->lastPlaced;
    if (last.parentRevision == parentRevision && SameBits(last.world, position) &&
        SameBits(last.local, transform->localPosition()))
        return;
    transform->SetPosition(position);
    last = {position, transform->localPosition(), parentRevision};
}

void NavMeshSurface::Steer(NavMeshAgent* agent, dtCrowdAgent* ca, Vector3& position, float dt) {
    const Vector3 target = agent->target;
    // Across the ground: the mesh's heights and the point's may differ by a voxel.
    const Vector3 flat{target.x - position.x, 0, target.z - position.z};
    const float straight = flat.Magnitude();
    const float step = agent->speed * dt;
    if (straight <= std::max(NavMeshAgent::kArriveDistance, agent->approaching ? step : 0.0f)) {
        Arrive(agent, ca, position);
        return;
    }
    if (agent->approaching) {
        // The last stretch, in sight of the point: walked at full speed along the straight
        // line, since the crowd brakes ever more gently near the end (and slides along an edge
        // when the point is on it), so that an agent arrives on time and exactly on its point.
        const float k = step / straight;
        position = {position.x + flat.x * k, Lerp(position.y, target.y, k), position.z + flat.z * k};
        const Vector3 on = navData->ToMesh(position);
        dtVcopy(ca->npos, &on.x);
        dtVset(ca->vel, 0, 0, 0);
        agent->moving = flat * (agent->speed / straight);
        agent->remaining = straight - step;
        return;
    }
    if (ca->targetState != DT_CROWDAGENT_TARGET_VALID || ca->ncorners == 0) return;  // keeps the last length
    const Vector3 from = navData->ToMesh(position);
    float length = Vector3::Distance(from, ToVector(ca->cornerVerts));
    for (int i = 1; i < ca->ncorners; ++i)
        length +=
            Vector3::Distance(ToVector(&ca->cornerVerts[3 * (i - 1)]), ToVector(&ca->cornerVerts[3 * i]));
    const int last = ca->ncorners - 1;
    const bool endInSight = ca->cornerFlags[last] & DT_STRAIGHTPATH_END;
    if (!endInSight)
        length += Vector3::Distance(ToVector(&ca->cornerVerts[3 * last]), navData->ToMesh(target));
    agent->remaining = length;
    if (endInSight && ca->ncorners == 1 && straight <= agent->radius * 2) {
        crowd->resetMoveTarget(agent->crowdIndex);
        agent->approaching = true;
    }
}

void NavMeshSurface::Arrive(NavMeshAgent* agent, dtCrowdAgent* ca, Vector3& position) {
    position = agent->target;
    const Vector3 on = navData->ToMesh(position);
    dtVcopy(ca->npos, &on.x);
    dtVset(ca->vel, 0, 0, 0);
    crowd->resetMoveTarget(agent->crowdIndex);
    agent->walking = false;
    agent->approaching = false;
    agent->remaining = 0;
    agent->moving = Vector3::zero();
}

void NavMeshSurface::Turn(NavMeshAgent* agent, float dt) {
    const Vector3 flat{agent->moving.x, 0, agent->moving.z};
    if (flat.Magnitude() <= 0.1f) return;
    Transform* transform = agent->transform();
    const float step = agent->angularSpeed * dt;
    NavMeshAgent::TurnMemo& last = agent->lastTurn;
    if (last.facing && !transform->parent() && SameBits(last.moving, agent->moving) &&
        SameBits(last.step, step) && SameBits(last.after, transform->localRotation()))
        return;
    const Quaternion have = WorldRotation(*transform);
    const Quaternion want = Quaternion::Euler(0, Yaw(flat), 0);
    const float angle = AngleBetween(have, want);
    const bool reached = angle <= step;
    transform->SetRotation(reached ? want : Quaternion::Slerp(have, want, step / angle));
    // Facing the way, the turn of an agent without a parent is its own fixed point: from the
    // heading it left, the same velocity and turn speed set the very same heading again.
    const Quaternion after = transform->localRotation();
    last = {agent->moving, after, step, reached && !transform->parent() && AngleBetween(after, want) <= step};
}

// The step of a walker that has nobody within the crowd's reach, taken outside the crowd.
//
// In a crowd where nobody steers round anybody, a walker with no other agent within the reach
// at which the crowd pushes overlapping agents apart is moved by its own path alone. The
// crowd's step would still renew its local boundary, look for neighbours, check its corridor
// and visit it in every pass; here a LoneWalker only does what moves it, in the crowd's own
// order and on the agent's own corridor: the corners ahead (kept between steps, see
// LoneWalker.h), the shortcut to the corner after the next when it is in sight, the heading
// that anticipates the turn, the slow-down near the end, the speed changed by at most the
// acceleration, and the move along the mesh's surface. The crowd tidies the corridor of one
// walker a step (the one that has waited longest past half a second). When that is a lone
// walker and no walker left in the crowd's step has waited past the interval (the crowd would
// then tidy the longest waiting of those instead), the lone walker tidies its corridor itself,
// with the crowd's own query, at the point of the step where the crowd would; otherwise it
// stays in the crowd's step for it, so the corridors are tidied as they always were.
//
// The agent stays in the crowd, only sitting its step out, so handing it back when another
// agent comes within reach is stepping it with the others again, once its corridor knows
// where it stands.

bool NavMeshSurface::WalksAlone(const NavMeshAgent* agent, const dtCrowdAgent* ca) const {
    if (agent->settled || !agent->walking || agent->stopped || agent->approaching) return false;
    // A path still being looked for, or one that stops short of the target, is the crowd's to finish.
    return ca->active && ca->state == DT_CROWDAGENT_STATE_WALKING &&
           ca->targetState == DT_CROWDAGENT_TARGET_VALID && !ca->targetReplan &&
           ca->corridor.getLastPoly() == ca->targetRef && ca->params.maxSpeed > 0;
}

// Whether another agent of the crowd stands within reach of the point (one of `standing`).
bool NavMeshSurface::AnyoneWithin(const float* at, float reach) const {
    const float within = reach * reach * 1.0001f + 1e-6f;
    const float across = std::sqrt(within);
    auto other = std::lower_bound(standing.begin(), standing.end(), at[0] - across,
                                  [](const float* p, float x) { return p[0] < x; });
    for (; other != standing.end() && (*other)[0] <= at[0] + across; ++other)
        if (*other != at && dtVdist2DSqr(at, *other) <= within) return true;
    return false;
}

// The crowd's slot whose corridor the coming step tidies, or -1: of those that waited longest,
// past the interval, the one in the lowest slot (the crowd looks at its slots in order). Only
// the joined agents' slots hold agents, so only they are looked at (as the survey saw them).
int NavMeshSurface::NextTidied() const {
    int next = -1;
    float longest = 0;
    for (const AgentStep& s : stepping) {
        if (s.waited < kTidyInterval) continue;
        if (next < 0 || s.waited > longest || (s.waited == longest && s.slot < next)) {
            next = s.slot;
            longest = s.waited;
        }
    }
    return next;
}

// RestSettled has emptied walkingAlone for this step.
void NavMeshSurface::PickLoneWalkers(float reach) {
    if (!loneWalkersStepAlone) return;
    standing.clear();
    for (const AgentStep& s : stepping) standing.push_back(s.at);
    std::sort(standing.begin(), standing.end(), [](const float* p, const float* q) { return p[0] < q[0]; });
    for (AgentStep& s : stepping)
        if (s.mayWalkAlone && !AnyoneWithin(s.at, reach)) {
            s.alone = true;
            walkingAlone.push_back(&s);
        }
    tidiedAlone = NextTidied();
    const auto tidied = std::find_if(walkingAlone.begin(), walkingAlone.end(),
                                     [&](const AgentStep* s) { return s->slot == tidiedAlone; });
    if (tidied == walkingAlone.end())
        tidiedAlone = -1;
    else if (CrowdTidiesAnother()) {
        (*tidied)->alone = false;
        walkingAlone.erase(tidied);
        tidiedAlone = -1;
    }
    for (AgentStep* s : walkingAlone) {
        s->ca->active = false;
        lone[static_cast<size_t>(s->slot)].picked = true;
    }
}

// Whether a walker that stays in the crowd's step has waited past the interval: with the
// longest waiting walker taken out, the crowd would tidy that one.
bool NavMeshSurface::CrowdTidiesAnother() const {
    return std::any_of(stepping.begin(), stepping.end(),
                       [](const AgentStep& s) { return !s.alone && s.waited >= kTidyInterval; });
}

void NavMeshSurface::StepLoneWalkers(float dt) {
    const dtNavMesh& mesh = *navData->mesh();
    dtNavMeshQuery& query = *navData->query();
    const dtQueryFilter& filter = *crowd->getFilter(0);
    // The crowd searches for a tidier corridor with its own query (and its own node pool); the
    // query is the crowd's to use while it is not stepping.
    dtNavMeshQuery* crowdQuery = const_cast<dtNavMeshQuery*>(crowd->getNavMeshQuery());
    aloneSlots.clear();
    for (const AgentStep* s : walkingAlone) {
        LoneWalker& walker = lone[static_cast<size_t>(s->slot)];
        walker.Step(*s->ca, mesh, query, filter, dt, s->slot == tidiedAlone ? crowdQuery : nullptr);
        walker.picked = false;
        s->ca->active = true;
        aloneSlots.push_back(s->slot);
    }
}

// Every walker that walked alone last step and is the crowd's in this one (a slot emptied
// or refilled since holds a fresh walker, which has nothing to hand back).
void NavMeshSurface::HandBackToCrowd() {
    dtNavMeshQuery& query = *navData->query();
    const dtQueryFilter& filter = *crowd->getFilter(0);
    for (int slot : aloneSlots) {
        LoneWalker& walker = lone[static_cast<size_t>(slot)];
        if (!walker.picked) walker.HandBack(*crowd->getEditableAgent(slot), query, filter);
    }
}

}  // namespace engine
