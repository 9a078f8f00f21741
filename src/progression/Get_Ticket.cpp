#include "progression/Get_Ticket.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "progression/FlyIn.h"
#include "ui/UIManager.h"

void Get_Ticket::Get(engine::Vector3 target, int rand, int ticket) {
    getTicket = ticket;
    carrying = true;
    UIManager* hud = fly_in::Hud("Get_Ticket");
    scatter = fly_in::Scatter(rect, target, rand, hud ? hud->resource_UI.ticket_Icon : nullptr);
}

void Get_Ticket::OnDisable() {
    // A gain still in flight when the game closes is not paid.
    if (gameObject->IsDestroyed()) return;
    // Given back early, it must not join the icon from its pool.
    if (scatter) scatter->Kill();
    Insert();
}

void Get_Ticket::Insert() {
    if (carrying) {
        carrying = false;
        if (PlayerData::Resource* resource = fly_in::PlayerResource("Get_Ticket")) resource->ticket += 1;
    }
    rect->SetSizeDelta(currentSize);
}
