#pragma once
// Plays like an attentive player, through the real touch input (and the mouse wheel for the
// zoom): it taps the title as soon as it takes a tap, zooms the view out once the game is on,
// presses the quick-upgrade card whenever it is shown and can be pressed, taps every owned
// house whose bar is full, and drags the view towards a full house that is off the screen.
// It buys the next island as soon as it can pay (sign, then the popup's confirm) and every
// half minute upgrades through the upgrade list as well. Until the next island is bought it
// spends gold thriftily (AutoplayThrift.h): an upgrade only when it pays for itself before the
// island could be afforded, a decoration only from a few seconds' income.
//
// One finger, one gesture at a time: a tap is down on one frame and up on the next; a drag
// moves over a few frames and then waits for the view to glide to its place; every gesture
// is followed by a short pause, as a quick thumb would make.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "app/PlayTally.h"
#include "app/RunAgent.h"
#include "engine/Math.h"

class Builder;
class TutorialGuide;
namespace engine {
class GameObject;
}

namespace app {

class Autoplayer : public RunAgent {
public:
    static constexpr int kFinger = 0;
    static constexpr int kPauseFrames = 6;     // after every gesture
    static constexpr int kDragFrames = 10;     // the finger's travel in a drag
    static constexpr int kSettleFrames = 120;  // longest wait for the view after a drag
    static constexpr int kDragTries = 2;       // drags towards one house that bring it no nearer
    static constexpr double kGiveUpSeconds = 30;
    static constexpr double kWatchSeconds = 4;  // how long a villager is watched before going back

    // Counts its taps in tally when one is given.
    explicit Autoplayer(PlayTally* tally = nullptr) : tally(tally) {}

    void BeforeFrame(engine::Engine&) override;

    // The screen point where a tap reaches the house: on screen, over no UI, and a ray from the
    // controller's camera through it hits the house.
    static std::optional<engine::Vector2> TapPointOf(const Builder& house);
    static std::optional<engine::Vector2> QuickUpgradePoint();
    // Where a player closes the ad on the screen: its close button once it shows (a rewarded
    // ad only once its reward is earned).
    static std::optional<engine::Vector2> AdClosePoint();
    // The centre of a screen-space control, when a tap there reaches it.
    static std::optional<engine::Vector2> ControlPoint(const engine::GameObject* control);
    // Where a tap reaches a world object: its collider's centre on the screen, over no UI, and
    // the controller's ray through it hits that collider first.
    static std::optional<engine::Vector2> ColliderTapPoint(const engine::GameObject* object);

private:
    struct Step {
        enum class Kind { Down, Grab, Move, Up, Wheel, Settle, Pause } kind;  // Grab: a drag's down
        engine::Vector2 at;
    };

    // Queues the next gesture, if anything asks for one now.
    void Decide();
    // True while an ad covers the game; taps its close button when it may be closed.
    bool CloseAd();
    bool TapTitle();
    bool ZoomOut();
    bool TapUpgrade();
    // Buys the next island when the player can pay: its sign, then the popup's confirm.
    bool BuyIsland();
    // Now and then opens the upgrade list from the card, presses what it can afford, closes it.
    bool UpgradeInList();
    bool TapFullHouse();
    bool DragTowardsFullHouse();
    // Villagers: taps one whose heart is up, buys the first character the tickets pay for (the
    // ticket badge, then the slot's button) and leaves watch mode a few seconds after it came.
    bool TapReadyVillager();
    bool BuyCharacter();
    // A character's ticket price from the language table, looked up once after each load of
    // the tables (AutoplayMemo.cpp): the shop check asks for them every frame.
    std::int32_t TicketPrice(std::size_t character);
    std::vector<std::optional<std::int32_t>> ticketPrices;
    std::optional<std::uint64_t> pricesOfLoad;  // the tables' load they were read from
    bool LeaveWatch();
    // Reward boxes: taps the box afloat and confirms its popup (the ad is closed by CloseAd).
    bool OpenRewardBox();
    // Main quests: confirms a quest whose target is reached (the red dot, then the popup's
    // Confirm), and sends villagers to garbage on the screen (the piece, then Confirm); the
    // popups are closed when Confirm is off (AutoplayQuests.cpp).
    bool ClaimQuest();
    bool CleanGarbage();
    static constexpr double kQuestLookEvery = 120;  // seconds between looks at an unfinished quest
    static constexpr double kGarbageEvery = 4;      // seconds between looks for garbage
    double questLookedAt = 0;
    double garbageLookedAt = 0;
    // The tutorial: taps what the guide on the screen highlights; true while a guide is up.
    bool FollowGuide();
    // Watch mode now and then (a tap on a villager with no heart up), and a photo there, kept
    // or dropped from its preview; true while a photo is under way (AutoplayWatch.cpp).
    bool WatchVillager();
    bool TakePhoto();
    void QueueTap(engine::Vector2 at);
    void QueueDrag(engine::Vector2 from, engine::Vector2 to);
    // A drag that brings the screen point towards the centre; false when it would start on the UI.
    bool QueueDragTowards(engine::Vector2 point);
    // Runs the step at the front; false while it is not done (a settle still waiting).
    bool Perform(const Step& step);
    // Build mode now and then: the hammer, the decorations tab, an affordable slot, the handle
    // dragged to free ground near where it came out, Place, and back (AutoplayBuild.cpp). True while
    // a visit is under way.
    bool PlaceDecoration();
    struct BuildVisit {
        bool active = false;
        double since = 0;
        int entry = -1;
        int drags = 0;
        long long placedBefore = 0;
    };
    static constexpr double kBuildEvery = 60;  // seconds between visits
    BuildVisit buildVisit;
    double lastBuildVisit = 0;

    PlayTally* tally;
    // Reward boxes: when the last was opened; one in kBoxEvery seconds at most.
    static constexpr double kBoxEvery = 120;
    double boxOpenedAt = 0;  // the first box waits as long as the next ones
    // The guide being followed and when it came; a tap waits until it has settled.
    static constexpr double kGuideSettle = 1;
    const TutorialGuide* guideSeen = nullptr;
    double guideSince = 0;
    std::deque<Step> steps;
    int settleFrames = 0;
    double watchSince = -1;  // when watch mode was first seen, -1 outside it
    double shopOpenedAt = 0;  // so the first visit comes kShopGap seconds into the game
    static constexpr double kShopGap = 30;
    bool zoomedOut = false;
    // A house dragged towards: how far it was from the centre, and the drags that did not help.
    struct Pursuit {
        float distance = 0;
        int failures = 0;
        double givenUpAt = -1;
    };
    std::map<const Builder*, Pursuit> pursuits;
    const Builder* pursued = nullptr;
    // The upgrade list: when it was last opened, and the presses made since.
    static constexpr double kListEvery = 30;
    static constexpr int kListPresses = 3;
    double listOpenedAt = -kListEvery;
    int listPresses = 0;
    // Watch mode: when a villager was last tapped to be watched, when the last photo was taken,
    // whether this visit has had its photo, and the photos taken (every third is dropped).
    static constexpr double kWatchEvery = 45;
    static constexpr double kFirstWatch = 15;  // seconds into the game
    static constexpr double kPhotoEvery = 20;
    static constexpr double kPhotoAfter = 1.5;   // seconds into a visit
    static constexpr double kPreviewLook = 1;    // seconds the preview is looked at
    double watchTappedAt = kFirstWatch - kWatchEvery;
    double photoTakenAt = -kPhotoEvery;
    double previewSince = -1;
    bool visitPhotographed = false;
    long long photos = 0;
};

}  // namespace app
