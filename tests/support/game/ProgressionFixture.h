#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/items/Database.h"
#include "support/TestRuntime.h"

namespace game {
class DatabaseManager;
}

namespace game::testing {

// A small item database for the profile, equipment and store tests. The base
// has the item types head, body, skin and weapon; the categories Head, Body
// and Weapon; Object, Bot and Account tables of [0,100) [100,250) [250,1000)
// under a maximum of 1000; skin_a and pistol as a new profile's skin and
// weapon. `content` is a JSON object laid over the base: its keys replace the
// base's whole (the items always come from it). Content the loader refuses
// fails the test with the loader's first problem.
std::shared_ptr<Database> SmallProgressionDatabase(const std::string& content);

// A fresh process (TestRuntime: empty bus, settings in memory only) with one
// small database, and the profile's owner made on demand.
class ProgressionTest : public ::testing::Test {
protected:
    void UseDatabase(const std::string& content) { db = SmallProgressionDatabase(content); }
    // The settings opened in a folder of this test's own (named by `prefix`,
    // the process and the test), removed when the test ends.
    void UsePrivateFolder(const std::string& prefix);
    // The database of one soldier skin (its helmet) and the pistol, in a private folder.
    void UseSoldierInPrivateFolder(const std::string& prefix);
    void TearDown() override;
    // A manager of `db` on a new object: the profile loads from the stored settings.
    DatabaseManager* NewManager(const char* objectName = "Database");
    template <class T>
    T* Item(const char* id) const {
        return dynamic_cast<T*>(db->GetItem(id));
    }

    TestRuntime rt;
    std::shared_ptr<Database> db;
    std::filesystem::path dir;  // set by UsePrivateFolder
};

}  // namespace game::testing
