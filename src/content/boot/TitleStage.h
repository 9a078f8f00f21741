#pragma once
// The scene's state the title opens on, set on its first frame (the cameras come after the
// HUD that makes the title): the player's camera opens wider than the play view, the pinch
// camera waits for the glide to end, and the world's panels (the "UI" layer) are hidden from
// the main camera until the title leaves.

#include "engine/Component.h"

namespace content::boot {

class TitleStage : public engine::Component {
public:
    float openingZoom = 1.7f;  // times the play view's size

    void Start() override;
};

}  // namespace content::boot
