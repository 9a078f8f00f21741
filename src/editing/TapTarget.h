#pragma once
// A world object that a play-mode tap acts on, besides a production house. The villager
// (Get_Happiness) and the garbage (GarbageCleaning) implement it on their components.
//
// When one collider's object carries several of them, a house always wins; among the rest
// the lowest TapOrder goes first and only that one is told, so a villager beats garbage.

class TapTarget {
public:
    enum class TapOrder { Villager = 0, Garbage = 1 };

    virtual ~TapTarget() = default;
    virtual TapOrder Order() const = 0;
    virtual void OnTapped() = 0;
};
