#pragma once
// A world object that a tap acts on: the production house, a villager, a piece of garbage, a
// reward box.
// Each implements this on a component of the object that carries its collider, so the touch
// controller knows none of them.
//
// When one collider's object carries several, the lowest TapOrder goes first and only that
// one is told: a house beats a villager, a villager beats garbage. Only a house can be picked
// up in change mode.

class TapTarget {
public:
    enum class TapOrder { House = 0, Villager = 1, Garbage = 2, RewardBox = 3 };

    virtual ~TapTarget() = default;
    virtual TapOrder Order() const = 0;
    // A play-mode tap.
    virtual void OnTapped() = 0;
};
