#pragma once
#include <cstdint>
#include <filesystem>

namespace engine {

// Where the game keeps its files in a browser, and how they last there. The
// page (web/storage.js) mounts the data folder on IndexedDB and fills it from
// there before main() runs; a write in the folder reaches IndexedDB only when
// it is flushed, so every writer of the data folder calls Flush after a
// successful write. Natively the files are already on disk and Flush only
// counts the request.
class WebStorage {
public:
    // The fixed data folder of the browser build (the mount point of web/storage.js).
    static constexpr const char* kDataFolder = "/persistent/topdown";

    // Copies the data folder to IndexedDB, after a sync already running if
    // there is one. Returns at once: the copy finishes later.
    static void Flush();
    // Flush requests since the start (or the last reset): lets tests see that a save reaches storage.
    static uint64_t flushRequests();
    // Whether the page could load the folder from IndexedDB and keeps it there (natively always true).
    static bool persistent();

    static void ResetForTests();
};

}  // namespace engine
