/*
 * Fills the popup's body, using the garbage type as table row.
 */
#include "ui/GarbagePop.h"

#include "economy/CSVReader.h"
#include "engine/ui/Text.h"

void GarbagePop::GarbageType(int type) {
    if (mainText) mainText->text = CSVReader::language.Text(static_cast<std::size_t>(type), "GARBAGE TYPE");
}
