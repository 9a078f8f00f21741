// The cross-promotion button: the weighted draw, the list's checks, the store link and the
// clip's playback as the app comes and goes.

#include <gtest/gtest.h>

#include "PublisherFixture.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "publisher/CPButton.h"
#include "publisher/PromoPlayer.h"

namespace {

using Quillory::CPButton;
using Quillory::CPVideoList;
using Quillory::PromoClip;
using Quillory::VideoAndUrl;

// Tests the cross-promotion button from its list of games to the link it opens, and then the
// engine's rules for web links and plain HTTP. Game builds one list entry and supplies a store
// link when none is given, so an entry without a link has to be written out by hand. Make
// assembles the button with its player, and activating the object prepares the list and starts a
// clip. Taps go through the ordinary button event, and a recording opener catches the addresses.
VideoAndUrl Game(const std::string& name, float weight, bool clip = true, std::string link = "") {
    if (link.empty()) link = "https://play.google.com/store/apps/details?id=com.quillory." + name;
    return {name, clip ? std::optional<PromoClip>(PromoClip{name, ""}) : std::nullopt, weight, "", link};
}

class CrossPromotion : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        // Stands in for the system browser: the address is recorded and reported as opened, so
        // nothing leaves the test.
        engine::Platform::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        canvas = engine::ui::CreateCanvas("HUD");
    }

    CPButton* Make(std::vector<VideoAndUrl> games) {
        engine::GameObject* object = engine::GameObject::Create("Promo", canvas->transform());
        // Kept inactive until the list and the player are assigned, because the button works on
        // both as soon as it becomes active.
        object->SetActive(false);
        object->AddComponent<engine::Button>();
        auto* player = object->AddComponent<Quillory::PromoPlayer>();
        button = object->AddComponent<CPButton>();
        button->_videoList = CPVideoList{std::move(games)};
        button->_vp = player;
        object->SetActive(true);
        return button;
    }

    engine::Canvas* canvas = nullptr;
    CPButton* button = nullptr;
    std::vector<std::string> opened;
};

TEST_F(CrossPromotion, WeightsThreeAndOneShowTheFirstAboutThreeTimesInFour) {
    // A fixed seed makes the draws repeatable. The expected share is 3 / (3 + 1) = 0.75, and with
    // 4000 draws the tolerance of 0.03 is over four standard deviations.
    engine::Random::Seed(20240501);
    Make({Game("heavy", 3), Game("light", 1)});
    int first = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        button->shuffleVideo();
        first += button->_mediaIndex == 0;
    }
    EXPECT_NEAR(static_cast<double>(first) / draws, 0.75, 0.03);
}

TEST_F(CrossPromotion, AListWithoutClipsOrLinksRemovesTheButtonAndSaysWhy) {
    LogLines lines;
    // One entry lacks the clip and the other the links, so each reason for removal is met on its
    // own.
    Make({Game("noclip", 1, false), VideoAndUrl{"nolink", PromoClip{"nolink", ""}, 2, "", ""}});
    Frames(1);
    EXPECT_TRUE(lines.Contains("Removing noclip because it does not contain store url or video"));
    EXPECT_TRUE(lines.Contains("Removing nolink because it does not contain store url or video"));
    EXPECT_TRUE(lines.Contains("No CP video and url found!"));
    EXPECT_EQ(engine::GameObject::Find("Promo"), nullptr);
}

TEST_F(CrossPromotion, TheHeaviestComeFirstAndWeightsLessThanOneApartKeepTheirOrder) {
    Make({Game("a", 1), Game("b", 3), Game("c", 1.5f), Game("d", 0, false)});
    std::vector<std::string> order;
    for (const VideoAndUrl& v : button->_videoList->list) order.push_back(v.name);
    // b leads by more than one. c outweighs a by only 0.5, so a stays ahead of it, and d is
    // dropped for having no clip.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(CrossPromotion, ATapOpensTheStoreLinkOfTheClipShown) {
    Make({Game("one", 1), Game("two", 1), Game("three", 1)});
    for (int i = 0; i < 5; ++i) {
        button->shuffleVideo();
        button->GetComponent<engine::Button>()->onClick.Invoke();
        // The index refers to the list as the button has sorted and filtered it, not to the order
        // given to Make.
        const VideoAndUrl& shown = button->_videoList->list[static_cast<std::size_t>(button->_mediaIndex)];
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), shown.androidUrl);
        EXPECT_EQ(button->_vp->clip()->title, shown.name);
    }
}

TEST_F(CrossPromotion, OnlyWebLinksAreOpened) {
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "intent://x#Intent;end", "ftp://host/x"}) {
        SCOPED_TRACE(link);
        opened.clear();
        // A link that is not empty passes the list's own check, so the button exists and the
        // refusal happens at the tap.
        Make({Game("odd", 1, true, link)});
        button->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_TRUE(opened.empty());
        engine::GameObject::Destroy(button->gameObject);
        // Gives the destroyed button a frame to go before the next one is made.
        Frames(1);
    }
}

TEST_F(CrossPromotion, LeavingTheAppStopsTheClipAndComingBackDrawsAFreshOne) {
    Make({Game("one", 1), Game("two", 1)});
    ASSERT_TRUE(button->_vp->isPlaying());
    // Moves the clip away from its start, so that the time of 0 after the return proves a restart.
    Frames(30);
    engine->Pause(true);
    EXPECT_FALSE(button->_vp->isPlaying());
    engine->Pause(false);
    EXPECT_TRUE(button->_vp->isPlaying());
    EXPECT_FLOAT_EQ(button->_vp->time(), 0) << "played from its start";
    button->gameObject->SetActive(false);
    EXPECT_FALSE(button->_vp->isPlaying());
}

// The scheme is matched without regard to case, while an empty host, a user name before the host
// and a space inside it each disqualify the address.
TEST(WebLinks, OnlyHttpAndHttpsWithAHostAreLinks) {
    struct Case {
        const char* url;
        bool link;
    };
    for (Case c : {Case{"https://play.google.com/store/apps/details?id=x", true}, Case{"HTTP://example.com", true},
                   Case{"https://", false}, Case{"https://user@host/", false}, Case{"mailto:a@b.c", false},
                   Case{"https://exa mple.com", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(engine::Platform::IsWebLink(c.url), c.link);
    }
}

TEST(HttpRefusal, PlainHttpGoesOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool sent;
    };
    for (Case c : {Case{"https://access.example.com/client/access", true}, Case{"http://127.0.0.1:8888/x", true},
                   Case{"http://localhost:8888/x", true}, Case{"http://[::1]:8888/x", true},
                   Case{"http://10.0.0.5/x", false}, Case{"http://access.example.com/x", false},
                   Case{"ftp://127.0.0.1/x", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(engine::HttpClient::Refusal(c.url).empty(), c.sent);
    }
}

}  // namespace
