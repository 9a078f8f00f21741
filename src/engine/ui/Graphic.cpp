/*
 * Finds a graphic's rectangle and canvas through its object's transform.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return transform()->asRect();
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    // The walk goes on past a match, so the outermost enabled canvas wins.
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) found = c;
    return found;
}

}  // namespace engine
