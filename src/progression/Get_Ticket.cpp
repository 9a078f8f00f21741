/*
 * Flies one ticket to its counter and credits exactly 1, whatever reward size getTicket holds.
 */
#include "progression/Get_Ticket.h"

#include "progression/FlyIn.h"
#include "ui/UIManager.h"

void Get_Ticket::Get(engine::Vector3 target, int rand, int ticket) {
    getTicket = ticket;
    Fly(target, rand);
}

engine::RectTransform* Get_Ticket::Icon(const UIManager& hud) const {
    return hud.resource_UI.ticket_Icon;
}

void Get_Ticket::Credit() {
    if (PlayerData::Resource* resource = fly_in::PlayerResource(KindName())) resource->Add_Ticket(1);
}
