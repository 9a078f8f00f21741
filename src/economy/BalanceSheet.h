#pragma once
// The designers' balance sheet: for every island of the balance table and every level from 1,
// the yield per cycle and the upgrade cost (exact and in unit notation) and the gold per second
// with one minion, as CSV. It runs the map record's own operations on a scratch record, so it
// shows exactly what the game will do; it reads no save file and writes none.

#include <iosfwd>

// Writes the header "island,level,yield,yield_unit,cost,cost_unit,gold_per_second" and one row
// per island and level. Loads the balance table first if it is not loaded yet.
void WriteBalanceSheet(std::ostream& out, int levels = 100);
