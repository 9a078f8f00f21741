/*
 * Tests the floating reward boxes in a running game: what they offer and pay, how one follows
 * another, how they move and how a rewarded ad stands between the popup and the payment. The full
 * path is tap, popup, Confirm, ad, flying coins and credit; several tests invoke rewardAction
 * directly to leave out the ad. Boxes come from the shared pools in Managers, so one used before
 * can return with a new reward. Balances change only when coins land, so time must run before they
 * are read. Offers are drawn at random and are therefore tested over many rounds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/BigIntegerManager.h"
#include "economy/CSVReader.h"
#include "economy/Managers.h"
#include "engine/ui/Text.h"
#include "progression/RewardObject.h"
#include "progression/RewardPop.h"
#include "publisher/AdCard.h"
#include "publisher/AdsManager.h"
#include "support/GameTest.h"

namespace {

using DarazaZorude::Managers;
using Quillory::AdCard;
using Quillory::AdsManager;

// The game scene with the tutorial still on (no box at start), so each test brings out the
// boxes it wants.
class RewardBoxTest : public GameTest {
protected:
    // The start options are a virtual hook because SetUp has already started the game when a
    // test's body begins; a fixture that needs another start overrides this.
    virtual GameStart Opening() { return {}; }
    void SetUp() override {
        Start(Opening());
        pools = Managers::instance;
        ASSERT_NE(pools, nullptr);
    }

    // Takes the named box from its pool and starts its rise with Spawn. Tests that need only a
    // box's rewardAction take it from the pool themselves and leave Spawn out.
    RewardObject* Bring(const char* name) {
        auto* box = pools->SpawnFromObject<RewardObject>(name, {0, 0, 0}, engine::Quaternion::identity());
        EXPECT_NE(box, nullptr) << name;
        if (box) box->Spawn();
        return box;
    }
    // The boxes out of the pools now (none, or the one afloat or rising).
    int BoxesOut() {
        // This counts kinds whose queue is empty, which equals the number of boxes out only as
        // long as each kind has a single box in its pool.
        int out = 0;
        for (const char* name : {Managers::goldBox, Managers::happinessBox, Managers::ticketBox})
            for (auto& [queued, queue] : pools->objDictionary)
                if (queued == name) out += queue.empty() ? 1 : 0;
        return out;
    }
    // Gives the reward popup on screen, or null. currentPopup can still point to a popup that has
    // been closed, so being active is checked as well.
    RewardPop* Popup() {
        engine::GameObject* shown = pools->currentPopup;
        return shown && shown->activeSelf() ? shown->GetComponent<RewardPop>() : nullptr;
    }
    // A failed ASSERT leaves only this helper and not the test that called it, so the test's later
    // checks still run.
    void Confirm() {
        RewardPop* pop = Popup();
        ASSERT_NE(pop, nullptr);
        pop->enter->onClick.Invoke();
    }
    // Waits for the rewarded ad, lets its clip play out and closes it.
    void WatchTheAd() {
        // The ad has 5 s to appear and then 30 s to earn its reward. It is closed only after that,
        // so the payment is due when the card goes.
        ASSERT_TRUE(RunUntil([] { return AdCard::current != nullptr; }, 5)) << "no rewarded ad came";
        ASSERT_TRUE(RunUntil([] { return AdCard::current->RewardEarned(); }, 30));
        AdCard::current->Close();
        Seconds(2);  // the coins fly home
    }
    // Runs the game for up to 30 s until a rewarded ad can be shown. The result must be checked,
    // since false means that none became ready in that time.
    bool RewardedAdReady() {
        return RunUntil([] { return AdsManager::instance && AdsManager::instance->IsRewardedReady(); }, 30);
    }

    Managers* pools = nullptr;
};

// ---- what a box offers and pays ----

TEST_F(RewardBoxTest, AGoldBoxAtNoIncomeOffersAndPaysNothing) {
    Player().second_Gold = Amount(0);
    // A balance of 40 and not 0, so that an amount wrongly taken away would show as well as one
    // wrongly paid.
    Gold() = Amount(40);
    RewardObject* box = Bring(Managers::goldBox);
    box->OnTapped();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(box->reward, "0");
    EXPECT_EQ(Popup()->rewardText->text, BigIntegerManager::GetUnit(Amount(0)));
    // Stands in for Confirm and the ad, and goes straight to the payment.
    box->rewardAction.Invoke();
    Seconds(2);
    EXPECT_EQ(Gold(), Amount(40));
}

TEST_F(RewardBoxTest, AGoldBoxOffersFiveToTenSecondsOfIncomeInUnitsAndPaysWhatTheCoinsCarry) {
    Player().second_Gold = Amount(1000);
    std::set<std::string> offers;
    // At an income of 1000 the checks admit six offers at most: 5000, 6000 and so on up to 10000.
    // Over 30 draws at least three different ones must appear, so a fixed multiple would fail.
    for (int i = 0; i < 30; ++i) {
        RewardObject* box = Bring(Managers::goldBox);
        box->OnTapped();
        ASSERT_NE(Popup(), nullptr);
        const Amount offer = Amount::Parse(box->reward);
        EXPECT_TRUE(Amount(5000) <= offer && offer <= Amount(10000)) << box->reward;
        // No remainder by the income means that the multiple is a whole number of seconds.
        EXPECT_EQ(Amount::Parse(box->reward) % Amount(1000), Amount(0));
        EXPECT_EQ(Popup()->rewardText->text, BigIntegerManager::GetUnit(offer));
        offers.insert(box->reward);
        Popup()->InActive();
    }
    EXPECT_GT(offers.size(), 2u) << "the income multiple is drawn anew each time";

    RewardObject* box = pools->SpawnFromObject<RewardObject>(Managers::goldBox, {}, {});
    box->reward = "7003";  // five coins of 1400: the remainder is not paid
    Gold() = Amount(0);
    box->rewardAction.Invoke();
    Seconds(2);
    EXPECT_EQ(Gold(), Amount(7000));
}

// The last two fields are the expected gains and can be less than the offer. An offer of 119
// happiness travels as five coins of 119 / 5 = 23, which pay 115, while tickets are paid in full.
struct CountCase {
    const char* box;
    std::string reward;
    int happiness;  // paid
    int tickets;    // paid
};

class RewardPaymentTest : public RewardBoxTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RewardPaymentTest, PaysWhatTheCoinsCarryOnceTheyLand) {
    const CountCase& c = GetParam();
    RewardObject* box = pools->SpawnFromObject<RewardObject>(c.box, {}, {});
    ASSERT_NE(box, nullptr);
    const int happiness = Player().current_happiness, tickets = Player().ticket;
    box->reward = c.reward;
    box->rewardAction.Invoke();
    EXPECT_EQ(Player().ticket, tickets) << "nothing is paid before the coins land";
    Seconds(2);
    // Both balances are compared in every case, so a box that paid into the wrong one would fail
    // too.
    EXPECT_EQ(Player().current_happiness - happiness, c.happiness);
    EXPECT_EQ(Player().ticket - tickets, c.tickets);
}

INSTANTIATE_TEST_SUITE_P(Boxes, RewardPaymentTest,
                         ::testing::Values(CountCase{Managers::happinessBox, "119", 115, 0},
                                           CountCase{Managers::happinessBox, "50", 50, 0},
                                           CountCase{Managers::ticketBox, "1", 0, 1},
                                           CountCase{Managers::ticketBox, "2", 0, 2}));

TEST_F(RewardBoxTest, HappinessAndTicketBoxesOfferTheirRanges) {
    std::set<std::string> tickets;
    for (int i = 0; i < 40; ++i) {
        RewardObject* happy = Bring(Managers::happinessBox);
        happy->OnTapped();
        ASSERT_NE(Popup(), nullptr);
        const int offered = std::stoi(happy->reward);
        EXPECT_TRUE(offered >= 50 && offered <= 119) << offered;
        EXPECT_EQ(Popup()->rewardText->text, happy->reward);
        Popup()->InActive();

        RewardObject* ticket = Bring(Managers::ticketBox);
        ticket->OnTapped();
        ASSERT_NE(Popup(), nullptr);
        tickets.insert(ticket->reward);
        Popup()->InActive();
    }
    // The whole set is compared, so both 1 and 2 must have come up in the 40 rounds and nothing
    // else may have.
    EXPECT_EQ(tickets, (std::set<std::string>{"1", "2"}));
}

TEST_F(RewardBoxTest, ThePopupSaysWhatTheRewardIsOverTheVideoLine) {
    RewardObject* box = Bring(Managers::ticketBox);
    box->OnTapped();
    ASSERT_NE(Popup(), nullptr);
    // The expected text is put together from the language table, with the video line in a smaller
    // size below the first, so rewording the table does not break the test.
    EXPECT_EQ(Popup()->enterText->text, CSVReader::language.Text(2, "POP ENTER") + "\n      <size=25>" +
                                             CSVReader::language.Text(3, "POP ENTER") + "</size>");
    EXPECT_EQ(Popup()->title->text, CSVReader::language.Text(4, "POPUP TITLE"));
}

// ---- the chain of boxes ----

enum class Answer { Nothing, Exit, Confirm };

class NextBoxTest : public RewardBoxTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(NextBoxTest, ComesTwentySecondsAfterTheTapWhateverThePopupDoes) {
    RewardObject* box = Bring(Managers::happinessBox);
    // Six seconds outlast the rise. Only then does the box register itself as afloat, which the
    // next check needs.
    Seconds(6);
    ASSERT_EQ(RewardObject::afloat, box);
    box->OnTapped();
    EXPECT_EQ(BoxesOut(), 0) << "the box leaves the world at the tap";
    EXPECT_EQ(RewardObject::afloat, nullptr);
    // With Answer::Nothing the popup simply stays open, which shows that the next box does not
    // wait for it to close.
    if (GetParam() == Answer::Exit) Popup()->exit->onClick.Invoke();
    if (GetParam() == Answer::Confirm) Confirm();
    // At 60 frames a second 20 s are 1200 frames: after 1199 no box may be out, and the one frame
    // that follows must bring it. No frame has run since the tap, so the count is exact.
    Frames(20 * 60 - 1);
    EXPECT_EQ(BoxesOut(), 0);
    Frames(1);
    EXPECT_EQ(BoxesOut(), 1) << "the next box, 20 s after the tap";
    Seconds(30);
    EXPECT_EQ(BoxesOut(), 1) << "one box at a time: an untapped box brings no other";
}

INSTANTIATE_TEST_SUITE_P(Popup, NextBoxTest, ::testing::Values(Answer::Nothing, Answer::Exit, Answer::Confirm));

class ClearedStartTest : public RewardBoxTest {
protected:
    // With this setting the scene brings out its first box itself, so the test below calls no
    // Bring.
    GameStart Opening() override { return {.settings = {{"Tutorial_Clear", 1}}}; }
};

TEST_F(ClearedStartTest, AGameStartingWithTheTutorialClearedBringsOneBoxUpFromTheDeep) {
    EXPECT_EQ(BoxesOut(), 1);
    // Stops a tenth of a second before the end of the rise and then allows 0.2 s, so the box must
    // float within about 0.1 s of kRiseTime.
    Seconds(RewardObject::kRiseTime - 0.1f);
    EXPECT_EQ(RewardObject::afloat, nullptr) << "still rising";
    ASSERT_TRUE(RunUntil([] { return RewardObject::afloat != nullptr; }, 0.2));
    EXPECT_NEAR(RewardObject::afloat->transform()->position().y, RewardObject::kFloatHeight, 0.01f);
}

// ---- rise, sway and bob ----

// Where the box stands and which way its top points, once a second for 16 s (past one sway).
struct Pose {
    float height;
    engine::Vector3 up;
};

class SwayTest : public RewardBoxTest {
protected:
    // Each pose is taken before its second is run, so the first one shows the box at the moment of
    // the call. The game is 16 s further on when this returns.
    std::vector<Pose> Watch(RewardObject& box) {
        std::vector<Pose> poses;
        for (int i = 0; i < 16; ++i) {
            poses.push_back({box.transform()->position().y, box.transform()->up()});
            Seconds(1);
        }
        return poses;
    }
};

TEST_F(SwayTest, RisesFromTheDeepAtItsSpotThenSwaysAndBobsTheSameWhenReused) {
    RewardObject* box = Bring(Managers::goldBox);
    const engine::Vector3 spot = box->spawnPosition;
    EXPECT_FALSE(spot == engine::Vector3::zero()) << "the template places the box in the sea";
    EXPECT_FLOAT_EQ(box->transform()->position().y, RewardObject::kDeepHeight);
    Seconds(RewardObject::kRiseTime);
    EXPECT_NEAR(box->transform()->position().y, RewardObject::kFloatHeight, 1e-3f);
    EXPECT_FLOAT_EQ(box->transform()->position().x, spot.x);
    EXPECT_FLOAT_EQ(box->transform()->position().z, spot.z);
    const std::vector<Pose> first = Watch(*box);
    // The low point starts at 0, so only a dip below that changes it. Tilt is the distance between
    // the box's up direction and the world's, which is 0 for a box standing straight.
    float low = 0, tilt = 0;
    for (const Pose& p : first) {
        low = std::min(low, p.height);
        tilt = std::max(tilt, engine::Vector3::Distance(p.up, engine::Vector3::up()));
    }
    EXPECT_NEAR(low, RewardObject::kLowHeight, 0.05f);
    EXPECT_GT(tilt, 0.05f) << "it sways";

    // The tap sends the box back to its pool, so the next Bring returns the same object. Any
    // height or rotation left over from the first run would show in the comparison below.
    box->OnTapped();
    RewardObject* again = Bring(Managers::goldBox);
    ASSERT_EQ(again, box) << "one gold box in the pool: it comes back";
    Seconds(RewardObject::kRiseTime);
    // Both recordings begin kRiseTime after a Spawn, which is what allows them to be compared
    // second by second.
    const std::vector<Pose> second = Watch(*again);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(second[i].height, first[i].height, 1e-3f) << i;
        EXPECT_NEAR(engine::Vector3::Distance(second[i].up, first[i].up), 0, 1e-3f) << i;
    }
}

// ---- the ad ----

TEST_F(RewardBoxTest, ASecondPopupOfOneKindAsksForOneAdAndPaysOnlyWhatItShows) {
    ASSERT_TRUE(RewardedAdReady());
    // The interstitial's sequence is stopped so that no such ad can come in between, be mistaken
    // for the rewarded one or be counted in adsShown.
    if (AdsManager::instance->interstitialSequence) AdsManager::instance->interstitialSequence->Kill();
    const int start = Player().current_happiness;
    RewardObject* box = Bring(Managers::happinessBox);
    box->OnTapped();
    const int first = std::stoi(box->reward);
    Confirm();
    EXPECT_EQ(Popup(), nullptr) << "the popup closes as the ad starts";
    WatchTheAd();
    const int paidFirst = Player().current_happiness - start;
    EXPECT_EQ(paidFirst, first / 5 * 5);

    ASSERT_TRUE(RewardedAdReady());
    // Read just before the second popup. Exactly one more ad and one more payment show that the
    // first round left no handler behind that would ask or pay again.
    const long long ads = AdsManager::adsShown;
    box = Bring(Managers::happinessBox);
    box->OnTapped();
    const int second = std::stoi(box->reward);
    Confirm();
    WatchTheAd();
    EXPECT_EQ(AdsManager::adsShown, ads + 1);
    // Taking off paidFirst leaves the second payment alone. The integer division drops what five
    // equal coins cannot carry.
    EXPECT_EQ(Player().current_happiness - start - paidFirst, second / 5 * 5);
}

TEST_F(RewardBoxTest, WithNoAdToShowTheConfirmPaysNothingAndTheNextBoxStillComes) {
    AdsManager::instance->onRewarded = nullptr;
    // Before the formats have loaded no rewarded ad can be shown.
    ASSERT_FALSE(AdsManager::instance->IsRewardedReady());
    // No time may run from the check above to Confirm, because an ad could become ready meanwhile
    // and the test would lose its premise.
    const int start = Player().current_happiness;
    RewardObject* box = Bring(Managers::happinessBox);
    box->OnTapped();
    Confirm();
    EXPECT_EQ(AdCard::current, nullptr);
    Seconds(20);
    EXPECT_EQ(Player().current_happiness, start);
    EXPECT_EQ(BoxesOut(), 1);
}

}  // namespace
