#pragma once
// The garbage popup ("Garbage"): what kind of garbage was tapped, and a Confirm that sends a
// villager. The piece that opened it arms Confirm (Garbage::GarbageCleaning); a tutorial that
// clears garbage for the player presses `enter` the same way the player would.

#include "ui/SpawnPopup.h"

class GarbagePop : public SpawnPopup {
public:
    GarbagePop() { popup = Popup::Garbage; }

    // Body: the language table's "GARBAGE TYPE" of row `type` (0 Can, 1 Wood, 2 Sea).
    void GarbageType(int type);
};
