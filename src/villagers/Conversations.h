#pragma once
// Who talks to whom. Every interval this pairs the first two wandering villagers it finds
// within reach of each other: the later one in the list visits (SendTalk with the host's
// position), the earlier one waits for it (PostTalk with the visitor's transform). A
// conversation that has not begun after giveUp seconds (the visitor could not get near) lets
// both go back to wandering, so nobody waits for good.

#include "engine/Component.h"
#include "engine/Routine.h"

class Human;

class Conversations : public engine::Component {
public:
    float interval = 20;
    float reach = 25;   // how far apart two villagers may start a conversation
    float giveUp = 15;

    void Start() override;
    // One pairing now; true when a conversation started.
    bool Pair();

private:
    engine::Routine Run();
    engine::Routine Watch(Human* visitor, Human* host);
};
