// What the autoplayer remembers between frames so that a check it makes every frame does not
// redo work whose answer cannot have changed.

#include "app/Autoplayer.h"
#include "economy/CSVReader.h"

namespace app {

std::int32_t Autoplayer::TicketPrice(std::size_t character) {
    // The tables are put in place again only by a load (another language, another folder).
    if (pricesOfLoad != CSVReader::loads) {
        ticketPrices.clear();
        pricesOfLoad = CSVReader::loads;
    }
    if (character >= ticketPrices.size()) ticketPrices.resize(character + 1);
    std::optional<std::int32_t>& price = ticketPrices[character];
    if (!price) price = CSVReader::language.Int(character, "TICKET");
    return *price;
}

}  // namespace app
