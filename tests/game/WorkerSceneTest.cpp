// The workers in the real game scene: every owned island's minions stand on the workers'
// surface and walk out to their spots and back home again.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSurface.h"
#include "production/AI_Script.h"
#include "production/MinionHouse.h"
#include "support/GameTest.h"

namespace {

class WorkerSceneTest : public GameTest {
protected:
    // Five islands at the level and with the minions given.
    void OwnAll(int level, int minions) {
        Own(5);
        for (int i = 0; i < 5; ++i) {
            Map().level[static_cast<std::size_t>(i)] = level;
            Map().minionCount[static_cast<std::size_t>(i)] = minions;
        }
    }
    std::vector<AI_Script*> Workers() {
        std::vector<AI_Script*> all;
        for (int i = 0; i < 5; ++i)
            if (auto* house = dynamic_cast<MinionHouse*>(House(i)))
                all.insert(all.end(), house->workers().begin(), house->workers().end());
        return all;
    }
};

TEST_F(WorkerSceneTest, EveryMinionWalksToItsSpotAndHomeAgain) {
    OwnAll(50, 5);
    Start();
    ASSERT_NE(manager->aiSurface, nullptr);
    EXPECT_FALSE(manager->aiSurface->HasMesh());  // baked off the frame loop
    Frames(static_cast<int>(engine::NavMeshSurface::kSwapFrames));
    ASSERT_TRUE(manager->aiSurface->HasMesh());
    const std::vector<AI_Script*> workers = Workers();
    ASSERT_EQ(workers.size(), 25u);
    // Arrivals: standing on its destination with the walk done, out by its spot or at home.
    std::map<AI_Script*, int> atWork, backHome;
    for (int f = 0; f < 60 * 90; ++f) {
        Frames(1);
        for (AI_Script* w : workers) {
            const engine::Vector3 at = w->transform()->position();
            const engine::Vector3 to = w->agent->destination();
            if (w->agent->hasPath() || engine::Vector3::Distance(at, to) > 0.3f) continue;
            if (engine::Vector3::Distance(to, w->startPos->position()) < 4)
                ++atWork[w];
            else if (engine::Vector3::Distance(to, w->endPos->position()) < 4)
                ++backHome[w];
        }
    }
    for (AI_Script* w : workers) {
        const int island = static_cast<int>(w->job);
        EXPECT_TRUE(w->agent->isOnNavMesh()) << w->gameObject->name << " of island " << island;
        EXPECT_GT(atWork[w], 0) << w->gameObject->name << " of island " << island
                                << " never reached its spot";
        EXPECT_GT(backHome[w], 0) << w->gameObject->name << " of island " << island << " never came home";
    }
}

}  // namespace
