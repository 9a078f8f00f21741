#pragma once
// The game scene's start-up, on its first frame. The game manager's own start applies the
// sound setting, fills the shared waits and builds the pools; SceneBoot makes those same calls,
// in the same order, only when the scene has no game manager (a scene built without the world).
//
// Then it hands over to the HUD: the title screen builds the HUD when the player taps it. While
// no "Title Effect" is registered there is no title to tap, so SceneBoot does the title's
// hand-over itself at once (Get_Interface, the "UI" layer back on the main camera, the
// world panels popped in). This is the point the title screen takes over.

#include "engine/Component.h"

namespace content {

class SceneBoot : public engine::Component {
public:
    void Start() override;

    // The start-up calls the game manager makes: BGM(sound), PublicManager::Set(), Managers::Init().
    static void StartWithoutGameManager();
    // What the title does when it fades out.
    static void HandOverToHud();
};

}  // namespace content
