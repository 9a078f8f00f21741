/*
 * Copies one graphic's alpha to its groups on waking and in LateUpdate, after the frame's ordinary
 * updates.
 */
#include "content/boot/AlphaLink.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace content::boot {

void AlphaLink::Apply() {
    if (!source) return;
    for (engine::CanvasGroup* group : groups)
        if (group) group->alpha = source->color.a;
}

}  // namespace content::boot
