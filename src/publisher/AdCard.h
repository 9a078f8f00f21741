#pragma once
// The house network's full-screen ad: a card for one of the publisher's games over a veil
// that takes every touch. An interstitial can be closed once its countdown ends; a rewarded
// ad plays its clip to the end to earn the reward and can be closed early without it.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "publisher/PromoClip.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Quillory {

class PromoPlayer;

class AdCard : public engine::Component {
public:
    enum class Kind { Interstitial, Rewarded };
    struct Spec {
        Kind kind = Kind::Interstitial;
        PromoClip clip;
        std::string storeUrl;
        float closeAfter = 5;      // seconds before the close button shows
        float rewardSeconds = 15;  // rewarded: the clip's length
    };
    struct Callbacks {
        std::function<void()> clicked;
        std::function<void()> rewarded;  // once, when the clip has played to the end
        std::function<void()> closed;
    };
    static constexpr int kSortingOrder = 30000;

    // Builds the card over everything, kept across scene loads until it is closed.
    static AdCard* Open(const Spec& spec, Callbacks callbacks);
    // The card on the screen, if any.
    static inline AdCard* current = nullptr;

    Kind kind() const { return spec.kind; }
    bool Closable() const;
    bool RewardEarned() const { return earned; }
    engine::Button* closeButton() const { return close; }
    engine::Button* installButton() const { return install; }
    // What the close button does.
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Refresh();

    Spec spec;
    Callbacks callbacks;
    float elapsed = 0;
    bool earned = false;
    bool closing = false;
    engine::Button* close = nullptr;
    engine::Button* install = nullptr;
    engine::Text* countdown = nullptr;
    engine::Image* progress = nullptr;
    PromoPlayer* player = nullptr;
};

}  // namespace Quillory
