// Type lookups go through the index by class: they must give what a walk
// over every object in scene order with dynamic_cast gave.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

struct Damageable {
    virtual ~Damageable() = default;
    virtual int armour() const = 0;
};
struct Unit : Component {
    int id = 0;
};
// A second base puts the interface at an offset from the component.
struct Tank : Unit, Damageable {
    int armour() const override { return 3; }
};
struct Crate : Component, Damageable {
    int armour() const override { return 1; }
};
struct Scenery : Component {};

std::vector<std::string> Names(const auto& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(dynamic_cast<Component*>(c)->gameObject()->name());
    return out;
}

TEST(TypeLookup, SubclassesAndInterfacesInSceneOrder) {
    TestRuntime rt;
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Crate>();
    DontDestroyOnLoad(kept);  // the persistent scene comes after the active one
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Tank>();
    hidden->SetActive(false);
    b->AddComponent<Tank>();  // added before a's components, still after a in scene order
    a->AddComponent<Unit>();
    a->AddComponent<Crate>();
    GameObject* gone = GameObject::Create("gone");
    gone->AddComponent<Tank>();
    DestroyImmediate(gone);
    GameObject::Create("plain")->AddComponent<Scenery>();

    EXPECT_EQ(Names(FindObjectsOfType<Unit>()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Names(FindObjectsOfType<Damageable>()), (std::vector<std::string>{"a", "b", "kept"}));
    EXPECT_EQ(FindObjectOfType<Damageable>()->armour(), 1) << "a's crate comes first";
    EXPECT_EQ(FindObjectsOfType<Tank>().size(), 1u);
    EXPECT_EQ(b->GetComponent<Damageable>()->armour(), 3) << "the interface found at its offset";
    EXPECT_EQ(b->GetComponent<Damageable>(), static_cast<Damageable*>(b->GetComponent<Tank>()));
    EXPECT_EQ(a->GetComponent<Tank>(), nullptr);
    EXPECT_EQ(a->GetComponents<Damageable>().size(), 1u);

    hidden->SetActive(true);
    EXPECT_EQ(Names(FindObjectsOfType<Tank>()), (std::vector<std::string>{"b", "hidden"}));
    struct Absent : Component {};
    EXPECT_EQ(FindObjectOfType<Absent>(), nullptr);
    rt.Step();  // after the end-of-frame compaction the order holds
    EXPECT_EQ(Names(FindObjectsOfType<Damageable>()), (std::vector<std::string>{"a", "b", "hidden", "kept"}));
}

}  // namespace
