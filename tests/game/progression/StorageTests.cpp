/*
 * Covers the encrypted item list on disk, where its keys come from and which ids it accepts,
 * followed by the small encoders and the number wrapper. The fixture gives each storage test its
 * own folder and a database with two weapons. A test puts its keys in place first, then builds a
 * storage, fills its item list and saves; a second storage built on the same folder loads the
 * result, so the file is the link between the two. Failure cases check that a load or save returns
 * false and leaves the earlier items or file as they were.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "support/ProcessId.h"
#include "game/items/Database.h"
#include "game/items/ItemType.h"
#include "game/items/WeaponItem.h"
#include "game/progression/B64X.h"
#include "game/progression/Base64.h"
#include "game/progression/Crypted.h"
#include "game/progression/ItemStorage.h"
#include "support/TestRuntime.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Test keys only; the game reads its own from the data folder or the environment.
const char* kKey = "MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWY=";  // 32 bytes
const char* kIv = "ZmVkY2JhOTg3NjU0MzIxMA==";                       // 16 bytes
// The other key and vector have the same decoded lengths as the first pair, 32 and 16 bytes, so
// they are refused for their value and not for their form.
const char* kOtherKey = "ZmVkY2JhOTg3NjU0MzIxMGZlZGNiYTk4NzY1NDMyMTA=";
const char* kOtherIv = "MDAwMDAwMDAwMDAwMDAwMA==";

class StorageTest : public ::testing::Test {
protected:
    // The key variables are cleared first, or keys set in the environment of the person running
    // the tests could make the cases without keys succeed.
    void SetUp() override {
        ::unsetenv(StorageKeys::kKeyVariable);
        ::unsetenv(StorageKeys::kIvVariable);
        // Process id and test name together keep tests that run side by side out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("storage-" + std::to_string(ProcessId()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an aborted run may still be there.
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = std::make_shared<Database>();
        auto* type = db->AddItemType(std::make_unique<ItemType>("weapon", "Weapon"));
        // The database takes ownership; pistol and rifle are plain pointers that stay valid only
        // as long as db lives.
        pistol = db->AddItem(std::make_unique<WeaponItem>("pistol", "Pistol", type));
        rifle = db->AddItem(std::make_unique<WeaponItem>("rifle", "Rifle", type));
    }
    void TearDown() override {
        ::unsetenv(StorageKeys::kKeyVariable);
        ::unsetenv(StorageKeys::kIvVariable);
        fs::remove_all(dir);
    }
    // Replaces any earlier key file. The stream closes on return, so a storage built afterwards
    // finds the whole text.
    void WriteKeys(const char* key, const char* iv) {
        std::ofstream out(dir / StorageKeys::kFileName);
        out << "{\"key\": \"" << key << "\", \"iv\": \"" << iv << "\"}";
    }
    std::unique_ptr<ItemStorage> Storage(const std::string& id = "loadout") {
        return std::make_unique<ItemStorage>(id, db, dir);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TestRuntime rt;
    fs::path dir;
    std::shared_ptr<Database> db;
    WeaponItem* pistol = nullptr;
    WeaponItem* rifle = nullptr;
};

TEST_F(StorageTest, RoundTripThroughTheEncryptedFile) {
    WriteKeys(kKey, kIv);
    auto storage = Storage();
    std::vector<IItem*> before = {rifle};
    // A known item is put in beforehand, so a failed load that cleared the list would be noticed.
    storage->Items() = before;
    EXPECT_FALSE(storage->Load()) << "no file yet";
    EXPECT_EQ(storage->Items(), before) << "a failed load leaves the items";

    // A null slot and a repeated pistol: the file has to keep positions, gaps and duplicates, not
    // merely the set of items.
    storage->Items() = {pistol, nullptr, rifle, pistol};
    ASSERT_TRUE(storage->Save());
    fs::path file = dir / "ItemStorage" / "loadout";
    ASSERT_TRUE(fs::exists(file));
    std::string bytes = Read(file);
    EXPECT_EQ(bytes.size() % 16, 0u) << "whole AES blocks, nothing else";
    EXPECT_EQ(bytes.find("pistol"), std::string::npos) << "ids are not readable in the file";

    auto again = Storage();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(again->Items(), (std::vector<IItem*>{pistol, nullptr, rifle, pistol}));
}

TEST_F(StorageTest, KeysMayComeFromTheEnvironment) {
    ::setenv(StorageKeys::kKeyVariable, kKey, 1);
    ::setenv(StorageKeys::kIvVariable, kIv, 1);
    auto storage = Storage();
    storage->Items() = {rifle};
    ASSERT_TRUE(storage->Save());
    ::unsetenv(StorageKeys::kKeyVariable);
    ::unsetenv(StorageKeys::kIvVariable);
    // The same pair now comes from the file, with the variables gone. The load succeeds because
    // only the key values matter, not their source.
    WriteKeys(kKey, kIv);
    auto again = Storage();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(again->Items(), (std::vector<IItem*>{rifle}));
}

TEST_F(StorageTest, WithoutUsableKeysNothingIsStored) {
    // In turn: empty values, Base64 without its padding (14 characters, not a multiple of 4), a
    // key of 5 bytes, and a good key with a vector of 5 bytes.
    const std::pair<const char*, const char*> bad[] = {
        {"", ""}, {"bm90IGJhc2U2NA", kIv}, {"c2hvcnQ=", kIv} /* 5 bytes */, {kKey, "c2hvcnQ="}};
    for (auto [key, iv] : bad) {
        WriteKeys(key, iv);
        auto storage = Storage();
        storage->Items() = {pistol};
        EXPECT_FALSE(storage->Save()) << key << " / " << iv;
        EXPECT_FALSE(storage->Load());
    }
    fs::remove(dir / StorageKeys::kFileName);
    EXPECT_FALSE(Storage()->Save()) << "no key file at all: no built-in default";
    // Checked after all five refused saves, the four pairs and the missing key file: none left a
    // file behind.
    EXPECT_FALSE(fs::exists(dir / "ItemStorage" / "loadout"));
}

TEST_F(StorageTest, WrongKeyVectorOrDamagedFileLoadsAsFalse) {
    WriteKeys(kKey, kIv);
    auto storage = Storage();
    storage->Items() = {pistol, rifle};
    ASSERT_TRUE(storage->Save());
    // One half of the pair is wrong at a time, so each alone must be enough to fail the load.
    for (auto [key, iv] : {std::pair{kOtherKey, kIv}, std::pair{kKey, kOtherIv}}) {
        WriteKeys(key, iv);
        auto other = Storage();
        EXPECT_FALSE(other->Load()) << key << " / " << iv;
        EXPECT_TRUE(other->Items().empty());
    }
    // The right keys go back in place, so the failures below can only come from the damage to the
    // file.
    WriteKeys(kKey, kIv);
    fs::path file = dir / "ItemStorage" / "loadout";
    std::string bytes = Read(file);
    fs::resize_file(file, bytes.size() - 1);
    EXPECT_FALSE(Storage()->Load()) << "cut by one byte";
    {
        // The enclosing braces close the stream before the load; otherwise the block could still
        // be in its buffer.
        std::ofstream out(file, std::ios::binary);
        out << bytes.substr(0, 16);  // one whole block: decrypts to nothing that is an item list
    }
    EXPECT_FALSE(Storage()->Load());
}

TEST_F(StorageTest, AFailedSaveKeepsThePreviousFile) {
    WriteKeys(kKey, kIv);
    auto storage = Storage();
    storage->Items() = {pistol};
    ASSERT_TRUE(storage->Save());
    fs::path file = dir / "ItemStorage" / "loadout";
    std::string before = Read(file);

    // Make the write itself fail: the temporary file cannot be created.
    fs::create_directories(storage->safetyStorage().temporaryPath());
    // The new list differs from the saved one, so an overwritten file could not pass for the old
    // one.
    storage->Items() = {rifle, rifle};
    EXPECT_FALSE(storage->Save());
    // A directory now occupies the temporary path, so the save fails there, before the real file
    // is touched.
    EXPECT_EQ(Read(file), before);
    fs::remove_all(storage->safetyStorage().temporaryPath());
    auto again = Storage();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(again->Items(), (std::vector<IItem*>{pistol}));
}

TEST_F(StorageTest, ItemsTheDatabaseNoLongerHasFailTheLoad) {
    WriteKeys(kKey, kIv);
    auto storage = Storage();
    storage->Items() = {pistol};
    ASSERT_TRUE(storage->Save());
    auto other = std::make_shared<Database>();
    ItemStorage elsewhere("loadout", other, dir);
    // This database is empty and cannot resolve the stored "pistol". The rifle put in here must
    // survive, as a failed load does not replace the list.
    elsewhere.Items() = {rifle};
    EXPECT_FALSE(elsewhere.Load());
    EXPECT_EQ(elsewhere.Items(), (std::vector<IItem*>{rifle}));
}

TEST_F(StorageTest, IdsThatWouldLeaveTheFolderAreRefused) {
    WriteKeys(kKey, kIv);
    // Covers the empty id, the two directory names, separators of both kinds, an absolute path and
    // a leading dot.
    for (const char* id : {"", ".", "..", "../settings.json", "a/b", "/tmp/x", "a\\b", ".hidden"}) {
        auto storage = Storage(id);
        storage->Items() = {pistol};
        EXPECT_FALSE(storage->Save()) << id;
        EXPECT_FALSE(storage->Load()) << id;
    }
    // From inside the ItemStorage folder, "../settings.json" would end up exactly here.
    EXPECT_FALSE(fs::exists(dir / "settings.json"));
    EXPECT_TRUE(ItemStorage::IsAcceptableId("loadout.v2"));
    // Two dots within a longer name do not climb a folder, so the rule is not a plain search for
    // "..".
    EXPECT_TRUE(ItemStorage::IsAcceptableId("a..b"));
}

// The scrambling is an exclusive or with a repeating key, then Base64. With key bytes 1 and 2,
// "AB" (0x41, 0x42) turns into 0x40, 0x40, which is "@@".
TEST(B64X, ScramblesAndRestoresWithinOneRun) {
    EXPECT_EQ(B64X::Encode(""), "");
    EXPECT_EQ(B64X::Decode(""), "");
    // The samples include multi-byte characters and a zero byte, whose string needs its length of
    // 3 given or it would end after "a".
    for (const std::string& s :
         {std::string("42"), std::string("héllo wörld ✓"), std::string("a\0b", 3), std::string(100, 'x')}) {
        std::string encoded = B64X::Encode(s);
        EXPECT_EQ(B64X::Decode(encoded), s);
        EXPECT_NE(*Base64::Decode(encoded), s) << "the stored form is scrambled, not plain Base64";
    }
    // With a key of one's own: byte i with key byte i mod key length.
    EXPECT_EQ(B64X::Encrypt("AB", std::string("\x01\x02", 2)), Base64::Encode("@@"));
    EXPECT_EQ(B64X::Decrypt(B64X::Encrypt("secret value", "k3y"), "k3y"), "secret value");
    // Malformed text throws here, whereas Base64::Decode reports it with an empty optional.
    EXPECT_THROW(B64X::Decode("not base64!"), std::invalid_argument);
    // An empty key has no byte to pick, as the index is taken modulo the key length.
    EXPECT_THROW(B64X::Encrypt("x", ""), std::invalid_argument);
}

TEST(Base64, DecodesOnlyWellFormedText) {
    EXPECT_EQ(Base64::Decode("aGk="), std::optional<std::string>("hi"));
    EXPECT_EQ(Base64::Decode("aGk"), std::nullopt);
    EXPECT_EQ(Base64::Decode("a=Gk"), std::nullopt);
    // The bits of 0xff 0x00 split into 63, 48 and 0, giving "/", "w" and "A"; one "=" fills the
    // group of four.
    EXPECT_EQ(Base64::Encode(std::string("\xff\x00", 2)), "/wA=");
}

TEST(Crypted, KeepsTheFourNumberKinds) {
    Crypted<int> i;
    i.Set(42);
    EXPECT_EQ(i.GetDecoded(), 42);
    Crypted<int16_t> s;
    s.Set(-32768);
    EXPECT_EQ(s.GetDecoded(), -32768);
    Crypted<int64_t> l;
    // This is 2^53 + 1, the first whole number a double cannot hold; a detour through double would
    // return a value one lower.
    l.Set(9007199254740993LL);
    EXPECT_EQ(l.GetDecoded(), 9007199254740993LL);
    Crypted<float> f;
    // Compared exactly, so the stored form may not round the float.
    f.Set(0.1f);
    EXPECT_EQ(f.GetDecoded(), 0.1f);
    f.Set(-3.5e7f);
    EXPECT_EQ(f.GetDecoded(), -3.5e7f);

    try {
        // The constructor itself throws, before any value is set; FAIL is reached only if it does
        // not.
        Crypted<double> d;
        FAIL() << "a double has no parser";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Can not find parser for double");
    }
    EXPECT_THROW(Crypted<std::string>(), std::invalid_argument);
}

}  // namespace
