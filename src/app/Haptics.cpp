/*
 * Holds one haptic device and lends its rumble to the settings popup; a non-null motor means
 * started, so repeated calls do nothing.
 */
#include "app/Haptics.h"

#include <SDL.h>

#include "ui/SettingPop.h"

namespace app {

namespace {

SDL_Haptic* motor = nullptr;
constexpr float kStrength = 0.5f;
constexpr Uint32 kPulseMs = 80;

}  // namespace

void StartHaptics() {
    if (motor || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    if (SDL_NumHaptics() > 0) motor = SDL_HapticOpen(0);
    // A device that cannot rumble counts as none.
    if (motor && SDL_HapticRumbleInit(motor) != 0) {
        SDL_HapticClose(motor);
        motor = nullptr;
    }
    if (!motor) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        return;
    }
    SettingPop::hapticPulse = [] { SDL_HapticRumblePlay(motor, kStrength, kPulseMs); };
}

void StopHaptics() {
    if (!motor) return;
    // Withdrawn first, since the pulse uses motor.
    SettingPop::hapticPulse = nullptr;
    SDL_HapticClose(motor);
    motor = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

}  // namespace app
