#pragma once
// The decoration handle: the base confirmation, then the copy is told to the game (the map
// record keeps it, apart from the garbage).

#include "editing/Create_OBJ.h"

class Create_Adornment : public Create_OBJ {
public:
    void Create() override { Create_OBJ::Create(); }
};
