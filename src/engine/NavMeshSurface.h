#pragma once
// A walkable surface baked from the meshes of the objects on its layers, and the crowd of the
// agents that walk it.
//
// BuildNavMesh bakes at once on the calling thread. RequestRebuild takes a copy of the
// geometry now, bakes it on a worker thread and swaps the new mesh in on the main thread
// kSwapFrames frames later (a bake takes a fraction of that; the fixed frame keeps a run the
// same from one machine to the next, and only a machine too slow for it waits for the bake
// there); requests made while a bake runs are folded into one more bake after it. Until the swap the agents
// keep walking the old mesh; after it each is put back on the new one at the nearest point, its destination
// asked for again.
//
// Agents of the surface's agent type join it while they are enabled; the surface steps them
// in its update (after the updates of the components made before it), so an agent's position
// and remaining distance are those of this frame's step for everything that runs later.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/LoneWalker.h"
#include "engine/Navigation.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;
class World;

class NavMeshSurface : public Component {
public:
    // Agents a crowd holds: the villagers or the workers of a full map fit with room to spare,
    // and the crowd walks every slot each step, so it is kept near what the game needs.
    static constexpr int kMaxAgents = 64;
    static constexpr unsigned long long kSwapFrames = 30;

    // A walker of a crowd without avoidance that has nobody within reach takes its step
    // outside the crowd (the same walk for less); off, the crowd steps every walker, which
    // is there to compare the two.
    static inline bool loneWalkersStepAlone = true;
    // A standing agent whose step would leave everything as it is sits the step out; off, the
    // crowd steps every agent, which is there to compare the two.
    static inline bool standingAgentsRest = true;
    // Steps sat out by standing agents so far, in every surface (what the tests count them by).
    static long long StepsSatOut() { return stepsSatOut; }

    int agentTypeID = 0;                          // agents of this type walk here
    LayerMask layerMask = LayerMask::Everything;  // whose meshes are baked
    NavMeshBuildSettings settings;

    NavMeshSurface();
    ~NavMeshSurface() override;

    // Bakes now, on this thread. False (a line logged) when nothing walkable came out; the
    // surface then keeps the mesh it had.
    bool BuildNavMesh();
    // Bakes off the frame loop; see above.
    void RequestRebuild();
    bool Baking() const { return job != nullptr; }
    // Raised on the main thread each time a new mesh is in use.
    Action<> rebuilt;

    const std::shared_ptr<NavMeshData>& data() const { return navData; }
    bool HasMesh() const { return navData != nullptr; }
    // How long the last bake took: gathering the geometry (main thread), building (the bake's
    // own thread, or the main thread for BuildNavMesh), swapping in (main thread). Milliseconds.
    struct Timing {
        double gather = 0, build = 0, swap = 0;
    };
    Timing lastTiming() const { return timing; }
    int rebuildCount() const { return rebuilds; }

    // The enabled surface of that agent type in the running world, or null.
    static NavMeshSurface* Find(int agentTypeID);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class NavMeshAgent;
    struct BakeJob;
    struct Baked {
        NavMeshGeometry geometry;
        NavMeshBuildSettings settings;
        std::shared_ptr<NavMeshData> data;
        bool SameInput(const NavMeshGeometry& g, const NavMeshBuildSettings& s) const;
    };
    void Remember(NavMeshGeometry geometry, const NavMeshBuildSettings& used,
                  std::shared_ptr<NavMeshData> data);

    static void WaitForSurface(NavMeshAgent* agent);
    static void StopWaiting(NavMeshAgent* agent);
    void UpdateParams(NavMeshAgent* agent);
    void AdoptWaiting();
    void Join(NavMeshAgent* agent);
    void Leave(NavMeshAgent* agent);
    // Puts the mesh in use and every agent back on it.
    void Use(std::shared_ptr<NavMeshData> data);
    void StartBake();
    void FinishBake();
    void ResetCrowd();
    void AddToCrowd(NavMeshAgent* agent);
    // What the step's choices read of an agent on the mesh, copied out in one pass over the
    // agents (in the order they joined) so that the choices read these few contiguous lines
    // instead of each agent's and each crowd record's again.
    struct AgentStep {
        NavMeshAgent* agent;
        dtCrowdAgent* ca;
        int slot;
        float at[3];        // where it stands (mesh space)
        float waited;       // how long its corridor will have waited to be tidied; -1: it waits for none
        bool settled;       // standing still where the last step left it
        bool mayWalkAlone;  // walking with a path the crowd has nothing left to do for
        bool alone;         // steps outside the crowd this frame
    };
    void Survey(float dt);
    void SyncAgent(const AgentStep& step, float dt);
    void SyncAgent(NavMeshAgent* agent, float dt);  // the browser's step (web/NavigationWeb.cpp)
    void Place(NavMeshAgent* agent, Vector3 position);
    // Arrival, the length left, and the last stretch of a walking agent.
    void Steer(NavMeshAgent* agent, dtCrowdAgent* ca, Vector3& position, float dt);
    void Turn(NavMeshAgent* agent, float dt);
    void Arrive(NavMeshAgent* agent, dtCrowdAgent* ca, Vector3& position);
    void NoteCrowdParams();
    // Standing agents sit the crowd's step out; see the source.
    bool RestSettled(float dt);
    void WakeResting();
    bool NearAStepper(const float* at, float reach) const;
    void NoteSettled(NavMeshAgent* agent, const dtCrowdAgent* ca);
    bool StillSettled(const NavMeshAgent* agent, const dtCrowdAgent* ca) const;
    // Walkers with nobody within reach take their step outside the crowd; see the source.
    bool WalksAlone(const NavMeshAgent* agent, const dtCrowdAgent* ca) const;
    bool AnyoneWithin(const float* at, float reach) const;
    int NextTidied() const;
    bool CrowdTidiesAnother() const;
    void PickLoneWalkers(float reach);
    void StepLoneWalkers(float dt);
    void HandBackToCrowd();

    World* home = nullptr;  // the world it was enabled in
    std::shared_ptr<NavMeshData> navData;
    std::shared_ptr<const Baked> baked;  // what navData was baked from
    std::unique_ptr<dtCrowd> crowd;
    std::vector<NavMeshAgent*> agents;     // joined, in the order they joined
    bool avoiding = false;                 // some agent of the crowd steers round others
    float neighbourReach = 0;              // the farthest an agent of the crowd looks for others
    std::vector<AgentStep> stepping;       // this step's agents on the mesh, in the order they joined
    std::vector<dtCrowdAgent*> resting;    // sitting this frame's step out
    std::vector<const float*> steppers;    // where the agents stepped this frame stand (mesh space)
    std::vector<AgentStep*> walkingAlone;  // stepped outside the crowd this frame
    std::vector<const float*> standing;    // where every agent stands (mesh space), along x
    std::vector<LoneWalker> lone;          // what each crowd slot's lone walker keeps
    std::vector<int> aloneSlots;           // the slots of those stepped alone last frame
    int tidiedAlone = -1;                  // the slot of the lone walker that tidies its corridor
    std::unique_ptr<BakeJob> job;
    bool bakeAgain = false;
    static inline long long stepsSatOut = 0;
    Timing timing;
    int rebuilds = 0;
};

}  // namespace engine
