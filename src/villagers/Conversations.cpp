/*
 * Brings wandering villagers together to talk. Run calls Pair at a fixed interval, and Pair starts
 * a Watch for each couple that ends a meeting which does not get going.
 */
#include "villagers/Conversations.h"

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "villagers/Human.h"
#include "villagers/VillagerLists.h"

namespace {

// A villager can be paired only while it is active, walking, not in a talk and standing on the
// navigation mesh.
bool Free(const Human* villager) {
    return villager && villager->gameObject->activeInHierarchy() && villager->state == Human::State::MOVE &&
           !villager->talk.IsRunning() && villager->agent && villager->agent->isOnNavMesh();
}

}  // namespace

void Conversations::Start() { StartCoroutine(Run()); }

engine::Routine Conversations::Run() {
    for (;;) {
        co_await engine::Wait(interval);
        Pair();
    }
}

bool Conversations::Pair() {
    const VillagerLists* lists = VillagerLists::instance;
    if (!lists) return false;
    const auto& all = lists->human;
    for (std::size_t h = 0; h < all.size(); ++h) {
        if (!Free(all[h])) continue;
        // Starting after h tests each couple once and never a villager with itself.
        for (std::size_t v = h + 1; v < all.size(); ++v) {
            if (!Free(all[v])) continue;
            const float apart =
                engine::Vector3::Distance(all[h]->transform()->position(), all[v]->transform()->position());
            // This is the straight distance, and the walk may be longer or blocked, which is why
            // Watch is needed.
            if (apart > reach) continue;
            Human* host = all[h];
            Human* visitor = all[v];
            visitor->SendTalk(host->transform()->position());
            host->PostTalk(visitor->transform());
            StartCoroutine(Watch(visitor, host));
            return true;
        }
    }
    return false;
}

engine::Routine Conversations::Watch(Human* visitor, Human* host) {
    co_await engine::Wait(giveUp);
    // Both handles still running means neither reached Talking.
    for (Human* villager : {visitor, host}) {
        if (!villager->talk.IsRunning()) continue;
        villager->talk.Stop();
        villager->EndAnimation_RandomState();
    }
}
