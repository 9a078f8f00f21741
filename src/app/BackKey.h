#pragma once
// The back key (Escape on a desktop, the back button on a phone): it closes the popup shown on
// top, else the scroll list that is open, and otherwise does nothing; the game has no other
// way back, and quitting stays with the window's close button.

namespace app {

// True when it closed something.
bool CloseOpenPanel();

}  // namespace app
