#pragma once
// The browser keeps files in memory; IndexedDB is what outlives the page. The data folder is
// mounted on IndexedDB (IDBFS) and read back before the game starts; each finished atomic
// write asks for the folder to be copied out, and the page's pause (hidden, closed) copies
// whatever is still waiting. A copy is one IndexedDB transaction: all the files of a save go
// in together or not at all.

#include <string>

namespace engine::web {

// Mounts the folder and fills it from IndexedDB, then calls ready(true); ready(false) when the
// browser has no IndexedDB for the page (private windows may refuse it): the game then runs on
// the in-memory folder and nothing is ever copied out, so a store that only failed to read is
// not overwritten by a fresh game.
void MountPersistentFolder(const std::string& folder, void (*ready)(bool stored));

// Copies the folder to IndexedDB now; asks made while a copy runs make one more copy after it.
void PersistFiles();

}  // namespace engine::web
