#pragma once
// The island purchase popup: what the next island is and its price on the enter button.

#include "ui/SpawnPopup.h"

class IslandPop : public SpawnPopup {
public:
    IslandPop() { popup = Popup::Island; }

    // Body: "ISLAND MAIN" of the row given by the islands owned; enter caption: the balance
    // table's "ISLAND" of row i. Run after the popup has shown its base texts.
    void SendText(int i);
};
