/*
 * Shows a happiness gain as a world label and, once its animation ends, pays it frame by frame
 * from the clock.
 */
#include "progression/Get_Happiness.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr double kCreditSeconds = 1;
}

fly_in::Label Get_Happiness::Parts() const {
    return {transform(), goldText->transform(), sprite, goldText};
}

void Get_Happiness::Get(int happiness) {
    // Detached in place, so a moving former parent does not carry the label along.
    transform()->SetParent(nullptr, true);
    fly_in::FaceCamera(transform());
    getHappiness = happiness;
    goldText->text = std::to_string(happiness);
    fly_in::PopRiseFade(Parts(), 1.f, 5.f, alpha, [this] { insertRoutine = StartCoroutine(Insert()); });
}

engine::Routine Get_Happiness::Insert() {
    const double start = engine::Time::time();
    int added = 0;
    while (true) {
        double progress = std::min(1.0, (engine::Time::time() - start) / kCreditSeconds);
        // With 7 to pay, 3 are due at 0.5 s and 5 at 0.8 s, which then adds only 2. The last pass
        // takes the full amount, so rounding down loses nothing.
        int due = progress >= 1 ? getHappiness : static_cast<int>(getHappiness * progress);
        if (PlayerData::Resource* resource = fly_in::PlayerResource("Get_Happiness"))
            resource->Add_Happiness(due - added);
        added = due;
        if (progress >= 1) break;
        co_await engine::NextFrame();
    }
    fly_in::ReturnLabel(Parts(), currentColor);
}
