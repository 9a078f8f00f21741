#include <gtest/gtest.h>

#include <algorithm>

#include "content/pools/PoolContent.h"
#include "economy/AudioManager.h"
#include "economy/CSVReader.h"
#include "economy/Managers.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/ui/UiFactory.h"
#include "support/GameTest.h"

namespace {

using DarazaZorude::Managers;
using engine::GameObject;
using engine::Vector3;

// Tally marks the ordinary templates. Other is put on no template, so asking for it provokes the
// missing-component path.
struct Tally : engine::Component {};
struct Other : engine::Component {};
// Counts how often the manager activates the panel, which tells a real showing from a refused
// request or a mere lookup.
struct TestPanel : engine::Component, DarazaZorude::PooledPanel {
    void Active() override { ++activations; }
    int activations = 0;
};
struct TestBox : engine::Component, DarazaZorude::PooledRewardBox {};

// Stands in for the game manager and records what the pools ask of it: how often objects are to be
// placed and the time of each reward box request.
struct TestGameManager : DarazaZorude::PoolsGameManager {
    void SpawnPoolObject() override {
        ++placements;
        const Managers& m = *Managers::instance;
        // Read inside the callback, since a check after Init could not tell the order. The sizes
        // match the lists in SetUp: two pools, two map objects, one particle system.
        builtFirst =
            m.poolDictionary.size() == 2 && m.objDictionary.size() == 2 && m.particleDictionary.size() == 1;
    }
    void RandomRewardBox() override { boxesAt.push_back(engine::Time::time()); }
    int placements = 0;
    bool builtFirst = false;
    std::vector<double> boxesAt;
};

// Makes a template builder whose instances start switched off and carry a T. With ui set, the
// object is created as a UI object under the given parent. The flag is captured by value because
// the builder runs later, during Init or when a pool grows.
template <typename T>
engine::Resources::Builder Inactive(bool ui) {
    return [ui](engine::Transform* parent) {
        GameObject* o =
            ui ? engine::ui::CreateUIObject("made", parent)->gameObject : GameObject::Create("made", parent);
        o->SetActive(false);
        o->AddComponent<T>();
        return o;
    };
}

// The pools over the game scene's HUD. The scene's own pool manager goes first: these tests
// configure one with templates of their own and a stand-in game manager, to see exactly what
// it builds and when it calls back.
class ManagersTest : public GameTest {
protected:
    // Swaps the scene's pool manager for the test's own. The order matters: scene first, old
    // manager gone, templates registered, lists filled, then Init.
    void SetUp() override {
        Start();
        ASSERT_NE(Managers::instance, nullptr);
        GameObject::Destroy(Managers::instance->gameObject);
        // Destruction takes effect only once a frame has run; until then the old instance would
        // still be registered.
        Frames(1);
        ASSERT_EQ(Managers::instance, nullptr);
        fadeImg = GameHud().fade;
        ASSERT_NE(fadeImg, nullptr);

        engine::Resources::Register("Pool/Test Coin", Inactive<Tally>(true));
        engine::Resources::Register("Pool/Test Spark", Inactive<Tally>(true));
        engine::Resources::Register("Popup/Test Popup", Inactive<TestPanel>(true));
        engine::Resources::Register("Popup/Test Notice", Inactive<TestPanel>(true));
        engine::Resources::Register("Scroll/Test Scroll", Inactive<TestPanel>(true));
        // Unlike the others, this template is left active, and it returns the particle system's
        // own object.
        engine::Resources::Register("Particles/Test Puff", [](engine::Transform* parent) {
            return GameObject::Create("made", parent)->AddComponent<engine::ParticleSystem>()->gameObject;
        });
        engine::Resources::Register("Dynamic/Test Box", Inactive<TestBox>(false));
        engine::Resources::Register("Dynamic/Test Litter", Inactive<Tally>(false));

        GameObject* object = GameObject::Create("Managers");
        managers = object->AddComponent<Managers>();
        // One pool is filled ahead and one starts empty, so that both reuse and growth on demand
        // can be tested.
        managers->pools = {{"Test Coin", 2}, {"Test Spark", 0}};
        managers->popups = {{"Test Popup"}, {"Test Notice"}};
        managers->scroll_UI = {{"Test Scroll"}};
        managers->particles = {{"Test Puff"}};
        managers->objects = {{"Test Box", 1}, {"Test Litter", 2}};
        managers->fadeImg = fadeImg;
        // Half-transparent black, so a fade to alpha 0 and the return to 0.5 can be told apart.
        managers->currentColor = engine::Color(0, 0, 0, 0.5f);
        // Points at a member of the fixture; the pool manager does not own it.
        managers->gameManager = &gameManager;
        managers->Init();
    }

    static size_t Free(const Managers::Queue& queue) { return queue.size(); }

    Managers* managers = nullptr;
    engine::Image* fadeImg = nullptr;
    TestGameManager gameManager;
};

// The builders name everything "made", so finding the configured names here shows that the manager
// renames each instance. The game manager's placement call must come once, after the dictionaries
// are filled.
TEST_F(ManagersTest, InitBuildsEveryKindNamedAndQueuedThenHasTheSavedObjectsPlaced) {
    EXPECT_EQ(Managers::instance, managers);
    EXPECT_EQ(Records().links.pools, managers);
    const UIManager::Resource_UI& r = hud->resource_UI;

    const Managers::Queue& coins = managers->poolDictionary.at("Test Coin");
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_NE(coins[0], coins[1]);
    for (GameObject* coin : coins) {
        EXPECT_EQ(coin->name, "Test Coin");
        EXPECT_EQ(coin->transform()->parent(), r.poolParent);
        EXPECT_FALSE(coin->activeSelf());  // as the template left it
    }
    // A pool of size zero still gets its entry, an empty queue, so its name is known and can grow
    // later.
    EXPECT_TRUE(managers->poolDictionary.at("Test Spark").empty());
    for (const char* name : {"Test Popup", "Test Notice"}) {
        ASSERT_EQ(managers->popupDictionary.at(name).size(), 1u);
        EXPECT_EQ(managers->popupDictionary.at(name).front()->transform()->parent(), r.popupParent);
    }
    ASSERT_EQ(managers->scrollDictionary.at("Test Scroll").size(), 1u);
    EXPECT_EQ(managers->scrollDictionary.at("Test Scroll").front()->name, "Test Scroll");
    ASSERT_EQ(managers->particleDictionary.at("Test Puff").size(), 1u);
    EXPECT_EQ(managers->particleDictionary.at("Test Puff").front()->transform()->parent(),
              managers->transform());
    ASSERT_EQ(managers->objDictionary.at("Test Litter").size(), 2u);
    for (GameObject* litter : managers->objDictionary.at("Test Litter")) {
        EXPECT_EQ(litter->transform()->parent(), managers->transform());
        EXPECT_FALSE(litter->activeSelf());
    }

    EXPECT_EQ(gameManager.placements, 1);
    EXPECT_TRUE(gameManager.builtFirst);
}

// An empty queue makes a new instance instead of failing. Two requests without a return give two
// objects; after the first is returned, the next request gets that one back and not a third.
TEST_F(ManagersTest, APoolOfSizeZeroGrowsOnDemandAndReusesWhatCameBack) {
    GameObject* spark = managers->SpawnFromPool("Test Spark", {1, 2, 3});
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->name, "Test Spark");
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_EQ(spark->transform()->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(managers->poolDictionary.at("Test Spark").empty());

    GameObject* second = managers->SpawnFromPool("Test Spark", {});
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, spark);

    managers->ReturnToPool(spark);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(spark->transform()->parent(), hud->resource_UI.poolParent);
    EXPECT_EQ(managers->SpawnFromPool("Test Spark", {}), spark);
}

// The pool holds two coins. The first request takes one, and the second asks for a component the
// other lacks, so it must log an error and leave that coin queued and inactive.
TEST_F(ManagersTest, TypedSpawnHandsOutTheComponentOrNothingAndKeepsTheInstance) {
    Tally* coin = managers->SpawnFromPool<Tally>("Test Coin", {});
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->gameObject->activeSelf());

    ErrorLines errors;
    EXPECT_EQ(managers->SpawnFromPool<Other>("Test Coin", {}), nullptr);
    EXPECT_EQ(errors.lines.size(), 1u);
    // The instance without the component stays free and inactive.
    ASSERT_EQ(managers->poolDictionary.at("Test Coin").size(), 1u);
    EXPECT_FALSE(managers->poolDictionary.at("Test Coin").front()->activeSelf());
}

TEST_F(ManagersTest, UnknownNamesAreLoggedAndHandOutNothing) {
    ErrorLines errors;
    EXPECT_EQ(managers->SpawnFromPool("Pool_Nothing", {}), nullptr);
    EXPECT_EQ(managers->SpwanPopup<TestPanel>("Nothing"), nullptr);
    managers->SpawnScroll("Nothing");
    EXPECT_EQ(managers->Scrolling<TestPanel>("Nothing"), nullptr);
    EXPECT_EQ(managers->SpawnParticle("Nothing", {}), nullptr);
    EXPECT_EQ(managers->SpawnPoolObject("Nothing", {}, {}), nullptr);
    // One line for each of the six calls above.
    EXPECT_EQ(errors.lines.size(), 6u);
    // Looking up an unknown name must not leave an empty entry behind, as indexing a map with a
    // new key would.
    EXPECT_EQ(managers->poolDictionary.count("Pool_Nothing"), 0u);
    EXPECT_EQ(managers->objDictionary.count("Nothing"), 0u);
    EXPECT_EQ(managers->currentPopup, nullptr);
    EXPECT_EQ(managers->currentScroll, nullptr);
    EXPECT_FALSE(fadeImg->gameObject->activeSelf());
}

// Follows one popup from showing through a refused second request to its return and reuse. Showing
// it activates the panel, sets the dimming colour and plays the click; returning it hides the
// panel at once while the dimming fades on its own.
TEST_F(ManagersTest, APopupShowsOverTheDimmingWithAClickAndComesBackFadingItOut) {
    TestPanel* popup = managers->SpwanPopup<TestPanel>("Test Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject->activeSelf());
    EXPECT_EQ(managers->currentPopup, popup->gameObject);
    EXPECT_EQ(popup->activations, 1);
    EXPECT_TRUE(fadeImg->gameObject->activeSelf());
    EXPECT_EQ(fadeImg->color, managers->currentColor);
    EXPECT_EQ(AudioManager::instance->sfAudio->clip(),
              AudioManager::instance->sfClipDictionary.at(AudioManager::buttonClick));
    EXPECT_TRUE(AudioManager::instance->sfAudio->isPlaying());

    {
        ErrorLines errors;
        // The only instance is out, so the queue is empty. Popups do not grow as the coin pools
        // do: the request logs an error and the panel is not activated again.
        EXPECT_EQ(managers->SpwanPopup<TestPanel>("Test Popup"), nullptr);  // already out
        EXPECT_EQ(errors.lines.size(), 1u);
        EXPECT_EQ(popup->activations, 1);
    }

    managers->ReturnPopup(popup->gameObject);
    EXPECT_FALSE(popup->gameObject->activeSelf());
    // The fade is still visible at 0.2 seconds and finished by 0.25, when the image reaches alpha
    // 0 and is switched off.
    Seconds(0.2f);
    EXPECT_TRUE(fadeImg->gameObject->activeSelf());
    Seconds(0.05f);
    EXPECT_FLOAT_EQ(fadeImg->color.a, 0);
    EXPECT_FALSE(fadeImg->gameObject->activeSelf());

    EXPECT_EQ(managers->SpwanPopup<TestPanel>("Test Popup"), popup);
    EXPECT_EQ(popup->activations, 2);
    // The fade left alpha at 0, so showing the popup again has to restore the full dimming colour.
    EXPECT_EQ(fadeImg->color, managers->currentColor);
}

// The dimming is shared and not counted per popup: returning the first fades it out although the
// second is still up. The second stays active and remains the current popup.
TEST_F(ManagersTest, ReturningOnePopupFadesTheDimmingOutEvenWithAnotherShown) {
    TestPanel* first = managers->SpwanPopup<TestPanel>("Test Popup");
    TestPanel* second = managers->SpwanPopup<TestPanel>("Test Notice");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(managers->currentPopup, second->gameObject);
    managers->ReturnPopup(first->gameObject);
    Seconds(0.25f);
    EXPECT_FALSE(fadeImg->gameObject->activeSelf());
    EXPECT_TRUE(second->gameObject->activeSelf());
    EXPECT_EQ(managers->currentPopup, second->gameObject);
}

// The new popup arrives 0.1 seconds into the fade. Waiting half a second passes the point where
// the old fade would have ended, so a fade left running would have switched the image off.
TEST_F(ManagersTest, ShowingAPopupWhileTheDimmingFadesOutKeepsItDimmed) {
    TestPanel* popup = managers->SpwanPopup<TestPanel>("Test Popup");
    managers->ReturnPopup(popup->gameObject);
    Seconds(0.1f);
    managers->SpwanPopup<TestPanel>("Test Notice");
    Seconds(0.5f);
    EXPECT_TRUE(fadeImg->gameObject->activeSelf());
    EXPECT_EQ(fadeImg->color, managers->currentColor);
}

// The failed request must change nothing. The proof is the last line: with a single instance
// built, the right type can be had only if it is still in the queue.
TEST_F(ManagersTest, APopupLackingTheComponentStaysQueued) {
    ErrorLines errors;
    EXPECT_EQ(managers->SpwanPopup<Other>("Test Popup"), nullptr);
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(managers->currentPopup, nullptr);
    EXPECT_FALSE(fadeImg->gameObject->activeSelf());
    EXPECT_NE(managers->SpwanPopup<TestPanel>("Test Popup"), nullptr);
}

// Compares a plain lookup with a showing. Scrolling returns the list without activating it or
// taking it from its queue; SpawnScroll shows it, makes it current and dims the screen.
TEST_F(ManagersTest, AScrollListIsCurrentWhileShownAndReachableWithoutShowingIt) {
    TestPanel* quiet = managers->Scrolling<TestPanel>("Test Scroll");
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->gameObject->activeSelf());
    EXPECT_EQ(quiet->activations, 0);
    EXPECT_EQ(managers->scrollDictionary.at("Test Scroll").size(), 1u);

    managers->SpawnScroll("Test Scroll");
    EXPECT_EQ(managers->currentScroll, quiet->gameObject);
    EXPECT_TRUE(quiet->gameObject->activeSelf());
    EXPECT_EQ(quiet->activations, 1);
    EXPECT_TRUE(fadeImg->gameObject->activeSelf());
    {
        ErrorLines errors;
        managers->SpawnScroll("Test Scroll");
        EXPECT_EQ(errors.lines.size(), 1u);
        EXPECT_EQ(quiet->activations, 1);
    }

    managers->ReturnScroll(managers->currentScroll);
    EXPECT_EQ(managers->currentScroll, nullptr);
    EXPECT_FALSE(quiet->gameObject->activeSelf());
    Seconds(0.25f);
    EXPECT_FALSE(fadeImg->gameObject->activeSelf());
    {
        ErrorLines errors;
        // The return above cleared currentScroll, so this passes null, which must be logged as an
        // error and not crash.
        managers->ReturnScroll(managers->currentScroll);  // none is open
        EXPECT_EQ(errors.lines.size(), 1u);
    }
}

// A second return of the same coin is logged and ignored. Queued twice, it would be handed to two
// users at once, which is why the last line asks for two coins in a row and expects different
// ones.
TEST_F(ManagersTest, AnInstanceGivenBackTwiceIsQueuedOnce) {
    GameObject* coin = managers->SpawnFromPool("Test Coin", {});
    managers->ReturnToPool(coin);
    ErrorLines errors;
    managers->ReturnToPool(coin);
    EXPECT_EQ(errors.lines.size(), 1u);
    const Managers::Queue& queue = managers->poolDictionary.at("Test Coin");
    EXPECT_EQ(std::count(queue.begin(), queue.end(), coin), 1);
    EXPECT_NE(managers->SpawnFromPool("Test Coin", {}), managers->SpawnFromPool("Test Coin", {}));
}

// The particle system is not taken out of its queue when used, so a second request while it plays
// restarts the same one at the new place. The queue still holds one entry afterwards.
TEST_F(ManagersTest, ASecondRequestForTheOneParticleSystemMovesIt) {
    engine::ParticleSystem* first = managers->SpawnParticle("Test Puff", {1, 0, 1});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(first->transform()->position(), Vector3(1, 0, 1));
    Frames(3);
    engine::ParticleSystem* second = managers->SpawnParticle("Test Puff", {5, 0, -2});
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(second->transform()->position(), Vector3(5, 0, -2));
    EXPECT_EQ(managers->particleDictionary.at("Test Puff").size(), 1u);
}

// A return hides the object and sets its scale to zero, so a reused one has to grow in again.
TEST_F(ManagersTest, AReturnedMapObjectGrowsBackFromScaleZeroOverAQuarterSecond) {
    auto* litter =
        managers->SpawnFromObject<Tally>("Test Litter", {3, 0, 4}, engine::Quaternion::Euler(0, 90, 0));
    ASSERT_NE(litter, nullptr);
    GameObject* object = litter->gameObject;
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(object->transform()->position(), Vector3(3, 0, 4));
    EXPECT_NEAR(object->transform()->eulerAngles().y, 90, 1e-3f);
    // Longer than the quarter-second growth, so the return is tested on a settled object.
    Seconds(0.3f);

    EXPECT_EQ(managers->ReturnToObj<Tally>(object), litter);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->transform()->localScale(), Vector3::zero());
    EXPECT_EQ(object->transform()->parent(), managers->transform());

    // Two were made at start; the one given back is now last in line.
    managers->SpawnPoolObject("Test Litter", {}, {});
    // The queue is first in, first out: the spawn above took the instance never used, so this one
    // gets the returned object.
    EXPECT_EQ(managers->SpawnPoolObject("Test Litter", {}, {}), object);
    EXPECT_EQ(object->transform()->localScale(), Vector3::zero());
    // At 0.1 seconds the scale lies strictly between 0 and 1; with 0.15 more, the quarter second
    // is complete and it must be exactly 1.
    Seconds(0.1f);
    float partway = object->transform()->localScale().x;
    EXPECT_GT(partway, 0);
    EXPECT_LT(partway, 1);
    Seconds(0.15f);
    EXPECT_EQ(object->transform()->localScale(), Vector3::one());
}

// A refused return leaves the object as it was: still active on the map, with only the other of
// the two instances in the queue.
TEST_F(ManagersTest, AMapObjectLackingTheComponentIsNotTakenBack) {
    GameObject* object = managers->SpawnPoolObject("Test Litter", {}, {});
    ErrorLines errors;
    EXPECT_EQ(managers->ReturnToObj<Other>(object), nullptr);
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(managers->objDictionary.at("Test Litter").size(), 1u);
}

// Returning a box starts a timer after which the game manager is asked for a new one. The two
// waits close in on it, with nothing at 19.9 seconds and one request by 20.1.
TEST_F(ManagersTest, AReturnedRewardBoxBringsExactlyOneBoxTwentySecondsLater) {
    // No frame runs between here and the return, so this is also the time the box was given back.
    double tapped = engine::Time::time();
    auto* box = managers->SpawnFromObject<TestBox>("Test Box", {}, {});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(managers->ReturnToObj<TestBox>(box->gameObject), box);
    // Litter is no reward box: it brings none.
    managers->ReturnToObj<Tally>(managers->SpawnPoolObject("Test Litter", {}, {}));
    Seconds(19.9f);
    EXPECT_TRUE(gameManager.boxesAt.empty());
    Seconds(0.2f);
    ASSERT_EQ(gameManager.boxesAt.size(), 1u);
    EXPECT_NEAR(gameManager.boxesAt[0] - tapped, 20, 1.5 * kStep);
    // More than another twenty seconds, so a timer that repeats would show a second box.
    Seconds(30);
    EXPECT_EQ(gameManager.boxesAt.size(), 1u);
}

// Uses the untyped return through the pointer in the records' links, which Init set to this
// manager. The pool holds one box, so a size of 1 means it came back.
TEST_F(ManagersTest, TheMapRecordsRemovalPathQueuesTheObject) {
    GameObject* object = managers->SpawnPoolObject("Test Box", {}, {});
    Records().links.pools->ReturnToObj(object);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(managers->objDictionary.at("Test Box").size(), 1u);
}

// Starts from a valid document and breaks one key at a time, so each error can only come from that
// key. The message must hold both the file name and the quoted path to the bad value, down to the
// list index.
TEST(PoolsContent, BadPoolsDocumentsNameTheFileAndTheKey) {
    using Json = nlohmann::json;
    const Json good =
        Json::parse(R"({"pools": [{"tag": "Pool_Gold", "size": 3}], "popups": [], "scroll_UI": [],
        "particles": [{"name": "Create Particle"}], "objects": [], "fadeColor": [0, 0, 0, 150]})");
    // key to break, its broken value, what the error must name
    const std::tuple<const char*, Json, const char*> cases[] = {
        {"pools", Json::parse(R"([{"tag": "Pool_Gold", "size": -1}])"), "pools[0].size"},
        {"pools", Json::parse(R"([{"size": 3}])"), "pools[0].tag"},
        {"particles", Json::parse(R"([{"name": ""}])"), "particles[0].name"},
        {"objects", Json("none"), "objects"},
        {"fadeColor", Json::parse("[0, 0, 300, 1]"), "fadeColor"},
    };
    for (const auto& [key, value, named] : cases) {
        Json document = good;
        document[key] = value;
        Managers managers;
        try {
            content::ConfigurePools(managers, document, "pools.json");
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << key << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + named + "\""), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("pools.json"), std::string::npos);
        }
    }
    // The untouched document must load, which shows that the cases failed for their changed key.
    // The alpha byte 150 becomes 150 / 255, about 0.588.
    Managers managers;
    content::ConfigurePools(managers, good, "pools.json");
    ASSERT_EQ(managers.pools.size(), 1u);
    EXPECT_EQ(managers.pools[0].size, 3);
    EXPECT_FLOAT_EQ(managers.currentColor.a, 150 / 255.f);
}

}  // namespace
