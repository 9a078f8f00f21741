#pragma once
// A marker on a part of a placement handle, naming the handle it belongs to. No logic reads it.

#include "engine/Component.h"

class Create_OBJ;

class Create_Collider : public engine::Component {
public:
    Create_OBJ* create_OBJ = nullptr;
};
