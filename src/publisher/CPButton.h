#pragma once
// The cross-promotion button: a small player showing a clip of another of the publisher's
// games, drawn by weight each time the button shows; a tap opens that game's store page.

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "publisher/CPVideoList.h"

namespace engine {
class Transform;
}

namespace Quillory {

class PromoPlayer;

class CPButton : public engine::Component {
public:
    static constexpr engine::Vector2 kSize{230, 270};

    PromoPlayer* _vp = nullptr;               // the one on this object when none is given
    std::optional<CPVideoList> _videoList;    // "VideoList" when none is given
    int _mediaIndex = 0;

    void shuffleVideo();
    void stopPlayback();
    void linkToStore();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { stopPlayback(); }
    // Leaving the app stops the clip; coming back draws a fresh one.
    void OnApplicationPause(bool paused) override;

    // The button drawn in the HUD: a framed player with a caption, at position from anchor.
    static CPButton* Build(engine::Transform* parent, engine::Vector2 position, engine::Vector2 anchor);

private:
    void DropUnplayable();
    void SortHeaviestFirst();
    bool valid = false;
};

}  // namespace Quillory
