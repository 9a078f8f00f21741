#pragma once
// The device's haptic motor for the settings popup's vibration switch: a short rumble where
// SDL finds one, nothing on a desktop without one.

namespace app {

// Opens the first haptic device, if any, and hands its pulse to the settings popup.
void StartHaptics();
// Takes the pulse back and closes the device; before SDL_Quit.
void StopHaptics();

}  // namespace app
