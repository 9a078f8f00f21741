/*
 * Keeps a folder of the in-memory file system in the browser's IndexedDB. Mounting reads the
 * stored files in, then reports through island_web_storage_ready to the caller's callback;
 * PersistFiles copies the other way. Module.islandStorage is shared by both scripts, and until the
 * mount has succeeded PersistFiles does nothing.
 */
#include "engine/web/WebStorage.h"

#include <emscripten.h>

#include <utility>

#include "engine/Log.h"

namespace engine::web {

namespace {

void (*whenReady)(bool) = nullptr;

// clang-format off
EM_JS(void, island_mount_idbfs, (const char* folder), {
    const path = UTF8ToString(folder);
    const storage = Module.islandStorage = { enabled: false, running: false, again: false };
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.error("island: cannot mount the save folder: " + e);
        _island_web_storage_ready(0);
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) console.error("island: the saved files cannot be read from IndexedDB: " + error);
        storage.enabled = !error;
        // The page may add to the folder before the game reads it (the end-to-end test starts
        // from a demo save this way).
        if (!error && Module.onIslandSavesRead) Module.onIslandSavesRead(path);
        _island_web_storage_ready(error ? 0 : 1);
    });
});

// Copies never overlap. Calls made during one set again, so five of them cause one further copy,
// and onIslandStored hears only of the last.
EM_JS(void, island_persist_files, (), {
    const storage = Module.islandStorage;
    if (!storage || !storage.enabled) return;
    if (storage.running) { storage.again = true; return; }
    storage.running = true;
    const copy = function() {
        FS.syncfs(false, function(error) {
            if (error) console.error("island: the saves cannot be stored in IndexedDB: " + error);
            if (storage.again) { storage.again = false; copy(); return; }
            storage.running = false;
            if (Module.onIslandStored) Module.onIslandStored(!error);
        });
    };
    copy();
});
// clang-format on

}  // namespace

void MountPersistentFolder(const std::string& folder, void (*ready)(bool stored)) {
    // Set before the mount, because a mount that fails calls back before island_mount_idbfs
    // returns.
    whenReady = ready;
    island_mount_idbfs(folder.c_str());
}

void PersistFiles() {
    island_persist_files();
}

}  // namespace engine::web

// Called by the mount's script once IndexedDB has answered.
extern "C" EMSCRIPTEN_KEEPALIVE void island_web_storage_ready(int stored) {
    if (!stored) engine::LogWarning("saves are kept only while this page is open (no IndexedDB)");
    // Cleared before the call, so the callback runs once and may itself mount again.
    if (auto ready = std::exchange(engine::web::whenReady, nullptr)) ready(stored != 0);
}
