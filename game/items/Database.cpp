/*
 * Loads the shipped database once, takes ownership of its records and answers lookups over them.
 * LoadDefault finds the file, has the loader build and check it, and remembers the outcome, good
 * or bad, until the process state is reset. Types, categories and items are each held twice, by an
 * owning list and by a plain pointer list that lookups walk, so reordering the second neither
 * moves nor frees a record.
 */
#include "game/items/Database.h"

#include <algorithm>
#include <cxxabi.h>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "game/items/ContentAssets.h"
#include "game/items/ContentLocator.h"
#include "game/items/DatabaseLoader.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"

namespace game {
namespace {

struct DefaultState {
    // Kept apart from the pointer, because a null database after a try means refused content, not
    // a first call.
    bool tried = false;
    std::shared_ptr<Database> database;
    std::vector<ContentProblem> problems;
};
DefaultState& Default() {
    static DefaultState state;
    // Loaded again on the next LoadDefault; whoever holds the old one keeps it.
    static const bool resettable = engine::ProcessState::AddReset([] { state = DefaultState{}; });
    (void)resettable;
    return state;
}

std::string Demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    // The demangler allocates its result with malloc, so it is released with free, and only after
    // the text was copied into out.
    std::free(name);
    return out;
}

}  // namespace

Database::Database() = default;
Database::~Database() = default;

std::shared_ptr<Database> Database::LoadDefault() {
    DefaultState& state = Default();
    if (state.tried) return state.database;
    // Set before the work, so a refused file is neither read nor logged again by later calls.
    state.tried = true;
    std::filesystem::path file = ContentLocator::DatabasePath();
    if (file.empty()) {
        state.problems.push_back({"", "no content folder with database.json was found"});
    } else {
        state.database = DatabaseLoader::LoadFile(file, state.problems);
    }
    if (!state.database) {
        engine::Log::Error("the item database {} was refused:", file.empty() ? "content/database.json" : file.string());
        for (const ContentProblem& p : state.problems) engine::Log::Error("  {}", p.ToString());
        return nullptr;
    }
    // Also a named asset, for anything that looks content up by name.
    engine::AssetRegistry::Register<Database>("Database", state.database);
    return state.database;
}

ItemType* Database::AddItemType(std::unique_ptr<ItemType> type) {
    // The raw pointer is taken before the move, which leaves type null.
    m_itemTypes.push_back(type.get());
    m_ownedTypes.push_back(std::move(type));
    return m_itemTypes.back();
}

ItemCategory* Database::AddCategory(std::unique_ptr<ItemCategory> category) {
    m_categories.push_back(category.get());
    m_ownedCategories.push_back(std::move(category));
    return m_categories.back();
}

void Database::AdoptItem(std::unique_ptr<DatabaseItem> item) {
    // The item must not be null, since it is dereferenced here before it is stored.
    item->m_database = this;
    m_items.push_back(item.get());
    m_ownedItems.push_back(std::move(item));
}

DatabaseItem* Database::GetItem(const std::string& id) const {
    // The loader's placeholders for unreadable entries carry an empty id, so an empty id must not
    // match one.
    if (id.empty()) return nullptr;
    for (DatabaseItem* item : m_items)
        if (item->ID() == id) return item;
    return nullptr;
}

ItemCategory* Database::GetCategory(const std::string& id) const {
    if (id.empty()) return nullptr;
    for (ItemCategory* category : m_categories)
        if (category->ID() == id) return category;
    return nullptr;
}

ItemType* Database::GetItemType(const std::string& id) const {
    if (id.empty()) return nullptr;
    for (ItemType* type : m_itemTypes)
        if (type->ID() == id) return type;
    return nullptr;
}

std::vector<DatabaseItem*> Database::FilterItems(const IItemType* type) const {
    std::vector<DatabaseItem*> out;
    // A null type asks for nothing, rather than for the items that have no type.
    if (!type) return out;
    for (DatabaseItem* item : m_items)
        if (item->Type() == type) out.push_back(item);
    return out;
}

const ExperienceTable* Database::GetExperienceTable(ExperienceType type) const {
    for (const ExperienceTable& table : m_experienceTables)
        if (table.Type == type) return &table;
    return nullptr;
}

float Database::GetSpeed(WeaponAnimationIndex weaponAnimation) const {
    // With entries Heavy 8 and Heavy 9, Heavy gives 8, while Handgun, having no entry, gives
    // DefaultSpeed.
    for (const WeaponTypeBasedSpeedData& entry : WeaponTypeBasedSpeed)
        if (entry.weaponAnimation == weaponAnimation) return entry.Speed;
    return DefaultSpeed;
}

void Database::SortItems() {
    // GetItem walks this same list, so if two items share an id, sorting can change which one it
    // returns.
    std::sort(m_items.begin(), m_items.end(),
              [](const DatabaseItem* a, const DatabaseItem* b) { return a->Sorting < b->Sorting; });
}

std::vector<engine::Prefab*> Database::GetCars() const {
    std::vector<engine::Prefab*> out;
    // Names the registry does not know are skipped, so positions in the result can differ from
    // those in Cars.
    for (const std::string& name : Cars)
        if (engine::Prefab* car = ContentAssets::FindTemplate(name)) out.push_back(car);
    return out;
}

void Database::ReportWrongKind(const DatabaseItem& item, const std::type_info& wanted) {
    engine::Log::Error("item \"{}\" is a {}, not a {}; the filter by its type leaves it out", item.ID(),
                       item.KindName(), Demangled(wanted));
}

}  // namespace game
