#pragma once
// What happened in a scripted run, counted as it happens: the autoplayer's taps and drags, and the
// collects and upgrades the reporter sees in the game.

namespace app {

struct PlayTally {
    long long taps = 0;
    long long drags = 0;     // the autoplayer's pans towards houses off the screen
    long long collects = 0;  // full bars emptied, by a tap or automatically
    long long upgrades = 0;  // island levels gained
    long long screenshots = 0;  // watch-mode photos saved
    long long placed = 0;       // objects built in build mode (houses, decorations, road pieces)
    long long boxesOpened = 0;  // reward boxes whose reward was taken (the popup confirmed)
    long long garbageCleaned = 0;  // pieces of garbage villagers picked up and were paid for
};

}  // namespace app
