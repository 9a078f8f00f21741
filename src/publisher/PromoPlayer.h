#pragma once
// Plays a PromoClip in its rectangle: the clip's little scene, drawn with UI shapes and
// moved while playing (the motif bobs, clouds drift, the sun breathes). It stands where a
// video player would: give it a clip, play, stop.

#include <vector>

#include "engine/Component.h"
#include "publisher/PromoClip.h"

namespace engine {
class RectTransform;
}

namespace Quillory {

class PromoPlayer : public engine::Component {
public:
    void SetClip(const PromoClip& clip);
    const PromoClip* clip() const { return hasClip ? &current : nullptr; }
    void Play();
    void Stop();
    bool isPlaying() const { return playing; }
    // Seconds played since the last Play.
    float time() const { return elapsed; }

    void Update() override;
    void OnDisable() override { Stop(); }

private:
    struct Moving {
        engine::RectTransform* rect;
        engine::Vector2 home;
        enum class Way { Bob, Drift, Breathe, Sway, Rise } way;
        float phase;
    };
    void Build();
    void Pose();

    PromoClip current;
    bool hasClip = false;
    bool playing = false;
    float elapsed = 0;
    engine::RectTransform* stage = nullptr;
    std::vector<Moving> moving;
};

}  // namespace Quillory
