// The autoplayer and the tutorial: while a guide is up it taps what the guide highlights, as a
// new player would, once the guide has settled over its spot; nothing else is done meanwhile.

#include "app/Autoplayer.h"

#include "economy/LoadManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "progression/TutorialGuide.h"

namespace app {

bool Autoplayer::FollowGuide() {
    TutorialGuide* guide = TutorialGuide::current;
    if (!guide) {
        guideSeen = nullptr;
        return false;
    }
    if (guide != guideSeen) {
        guideSeen = guide;
        guideSince = engine::Time::time();
    }
    // A guide takes a moment to find its spot (a list or popup pops in under it).
    if (engine::Time::time() - guideSince < kGuideSettle) return true;
    engine::Button* button = guide->button;
    if (!button || !button->IsInteractable()) return true;
    // The island's price is paid from the quest's reward: its coins land first.
    if (guide->nextTutorial.empty() && LoadManager::instance &&
        LoadManager::instance->player.resource.current_Gold < Amount(TutorialGuide::kFirstIslandPrice))
        return true;
    if (auto at = ControlPoint(button->gameObject)) QueueTap(*at);
    return true;
}

}  // namespace app
