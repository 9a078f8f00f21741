#pragma once
// A connector part that takes on the look of a road piece laid against it: the piece's
// touching edge goes, and the connector draws in the edge's colours.

#include "engine/Component.h"

namespace engine {
class MeshRenderer;
}

class Connect_Road : public engine::Component {
public:
    engine::MeshRenderer* connect_Road = nullptr;

    void OnTriggerEnter(engine::Collider* other) override;
};
