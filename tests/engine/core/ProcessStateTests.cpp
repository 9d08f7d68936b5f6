#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetRegistry.h"
#include "engine/core/ProcessState.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// A reset that touches a state never used before adds that state's reset
// while the pass runs; it must run in the same pass, after the ones before it.
TEST(ProcessState, ResetsRunInOrderAndOnesAddedDuringThePassRunToo) {
    TestRuntime rt;
    static std::vector<std::string> ran;
    static const bool added = [] {  // once per process: resets are never taken back
        ProcessState::AddReset([] { ran.push_back("first"); });
        ProcessState::AddReset([] {
            ran.push_back("second");
            static const bool late = ProcessState::AddReset([] { ran.push_back("late"); });
            (void)late;
        });
        return true;
    }();
    (void)added;
    ran.clear();
    ProcessState::ResetAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "late"}));
    ran.clear();
    ProcessState::ResetAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "late"})) << "added once, run every time";
}

struct Sheet {
    int pixels = 64;
};

// Content caches keep the pointer their first call registered: clearing the
// registry forgets the name but must not free the asset under them.
TEST(AssetRegistry, ClearingForgetsNamesAndKeepsTheAssetsAlive) {
    TestRuntime rt;
    auto sheet = std::make_shared<Sheet>();
    std::weak_ptr<Sheet> watch = sheet;
    Sheet* cached = AssetRegistry::Register<Sheet>("Sheet", std::move(sheet));
    AssetRegistry::Clear();
    EXPECT_EQ(AssetRegistry::Find<Sheet>("Sheet"), nullptr);
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(cached->pixels, 64);
    AssetRegistry::Register<Sheet>("Sheet", std::make_shared<Sheet>());
    EXPECT_NE(AssetRegistry::Find<Sheet>("Sheet"), nullptr) << "the name can be registered again";
}

}  // namespace
