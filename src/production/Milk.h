#pragma once
// The milker: milks its cow once a bout and leaves for home the moment the clip ends.

#include "production/AI_Script.h"

class Milk_Cow;

class Milk : public AI_Script {
public:
    static constexpr const char* kHomeEvent = "HomeActionkey";

    Milk_Cow* milk_Cow = nullptr;

    void WorkStart() override;
    // The end of the milking clip.
    void HomeActionkey();

protected:
    void HearEvents(engine::Animator& clips) override;
};
