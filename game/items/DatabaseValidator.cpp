/*
 * Walks a built Database list by list and appends one ContentProblem for each broken rule it
 * meets, leaving the database itself untouched. Validate creates a Checker for a single call; its
 * constructor first notes the places already present in the problem list, and findings about
 * missing data are dropped when their place is among them. Place strings are therefore lookup keys
 * as well as text for the reader, and must match the earlier reports character for character. List
 * entries are dereferenced without a null test, so the lists must hold real records, while links
 * between records may be null and are tested.
 */
#include "game/items/DatabaseValidator.h"

#include <map>
#include <set>
#include <sstream>

#include "game/core/Strings.h"
#include "game/items/Database.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/items/WeaponItem.h"

namespace game {
namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Stream formatting keeps messages short: 0.5 prints as 0.5, where std::to_string would give
// 0.500000.
std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// With list "items", index 3 and id "ak" this gives items[3] "ak"; with an empty id it stops at
// items[3]. The text is compared with reported places, so a change of format here would break that
// match.
std::string Place(const char* list, size_t index, const std::string& id) {
    std::string place = std::string(list) + "[" + std::to_string(index) + "]";
    return id.empty() ? place : place + " " + Quote(id);
}

const char* TypeName(ExperienceType type) {
    switch (type) {
        case ExperienceType::None:
            return "None";
        case ExperienceType::Object:
            return "Object";
        case ExperienceType::Bot:
            return "Bot";
        case ExperienceType::Account:
            return "Account";
    }
    // Reached only by a value that matches none of the cases, so a message can still be built for
    // it.
    return "?";
}

std::string Accepted(const ItemCategory& category) {
    std::string out;
    // The separator goes in front of every entry but the first, which is recognised by out still
    // being empty.
    for (const ItemType* t : category.ItemTypes()) out += (out.empty() ? "" : ", ") + Quote(t->ID());
    // A category without types yields a word, so that "which accepts" in the messages never ends
    // in a blank.
    return out.empty() ? "nothing" : out;
}

class Checker {
public:
    Checker(const Database& db, std::vector<ContentProblem>& problems) : m_db(db), m_problems(problems) {
        // Taken before any check runs, so the checker's own findings never silence one another.
        for (const ContentProblem& p : problems) m_reported.insert(p.place);
    }

    // No check reads what another found, so the order here only decides the order of the messages.
    void Run() {
        CheckIds();
        CheckKindsPerType();
        CheckSkins();
        CheckWeapons();
        CheckTables();
        CheckDefaults();
        CheckSpeeds();
        CheckRanges();
    }

private:
    void Add(const std::string& place, const std::string& message) { m_problems.push_back({place, message}); }
    // For "missing" findings, which the loader has already reported at that place.
    void AddUnlessReported(const std::string& place, const std::string& message) {
        // The whole string has to match: a report at items[3] does not silence a finding at
        // items[3] "ak".
        if (!m_reported.count(place)) Add(place, message);
    }

    template <class Record>
    void CheckIdList(const std::vector<Record*>& list, const char* name) {
        std::map<std::string, size_t> first;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string& id = list[i]->ID();
            std::string place = Place(name, i, id);
            if (id.empty()) {
                AddUnlessReported(place, "has no id");
                // Leaves the empty id out of the map, so two records without an id are not called
                // duplicates of each other as well.
                continue;
            }
            // emplace keeps the entry that is already there, so it->second stays the first
            // position. For ids a, b, a, a the records at 2 and 3 both point back to 0.
            auto [it, inserted] = first.emplace(id, i);
            if (!inserted) Add(place, "duplicate id (first at " + Place(name, it->second, id) + ")");
        }
    }

    void CheckIds() {
        CheckIdList(m_db.ItemTypes(), "itemTypes");
        CheckIdList(m_db.Categories(), "categories");
        CheckIdList(m_db.Items(), "items");
        const auto& items = m_db.Items();
        for (size_t i = 0; i < items.size(); ++i) {
            const DatabaseItem& item = *items[i];
            // An item without an id was already handled by CheckIdList, so only items with one are
            // examined for type and name.
            if (!item.Type() && !item.ID().empty()) AddUnlessReported(ItemPlace(i), "has no item type");
            if (!item.ID().empty() && IsNullOrWhiteSpace(item.Name())) AddUnlessReported(ItemPlace(i), "has no name");
        }
    }

    // Gives the same text as Place in CheckIdList, so each check names an item in the same way.
    std::string ItemPlace(size_t i) const { return Place("items", i, m_db.Items()[i]->ID()); }

    // The typed filter takes every item of a type as one kind of record, so
    // a type must hold items of one kind only.
    void CheckKindsPerType() {
        // Keyed by the address of the type, so two type objects count as different even if their
        // ids are equal.
        std::map<const IItemType*, size_t> firstOfType;
        const auto& items = m_db.Items();
        for (size_t i = 0; i < items.size(); ++i) {
            const DatabaseItem& item = *items[i];
            if (!item.Type()) continue;
            auto [it, inserted] = firstOfType.emplace(item.Type(), i);
            if (inserted) continue;
            const DatabaseItem& first = *items[it->second];
            // Each item is compared with the first one of its type, not with its neighbour. The
            // std::string makes this a comparison of text rather than of pointers. For kinds A, B,
            // B under one type, both B items are reported against the first.
            if (std::string(first.KindName()) != item.KindName())
                Add(ItemPlace(i), std::string("a ") + item.KindName() + " under item type " + Quote(item.Type()->ID()) +
                                      ", which holds " + first.KindName() + "s (first: " + ItemPlace(it->second) +
                                      "); a filter by this type would meet an item of the wrong kind");
        }
    }

    void CheckSkins() {
        const auto& items = m_db.Items();
        for (size_t i = 0; i < items.size(); ++i) {
            // The cast gives null for an item of another kind, which is how skins are picked out
            // of the mixed list.
            const auto* skin = dynamic_cast<const ItemCollection*>(items[i]);
            if (!skin) continue;
            const auto& parts = skin->Parts();
            const auto& categories = skin->PartCategories();
            if (parts.size() != categories.size()) {
                Add(ItemPlace(i), "has " + std::to_string(parts.size()) + " parts but " +
                                      std::to_string(categories.size()) + " categories");
                // The loop below uses one index for both lists, so with unequal lengths it could
                // read past the end of categories.
                continue;
            }
            if (parts.empty()) AddUnlessReported(ItemPlace(i), "has no parts");
            std::map<const ItemCategory*, size_t> seen;
            for (size_t p = 0; p < parts.size(); ++p) {
                std::string place = ItemPlace(i) + " parts[" + std::to_string(p) + "]";
                const ItemCategory* category = categories[p];
                const DatabaseItem* part = parts[p];
                if (!category) {
                    AddUnlessReported(place, "has no category");
                    continue;
                }
                // The category is claimed before the part is looked at, so two entries for one
                // category clash even when one of them has no part.
                auto [it, inserted] = seen.emplace(category, p);
                if (!inserted)
                    Add(place, "category " + Quote(category->ID()) + " is already filled by parts[" +
                                   std::to_string(it->second) + "]");
                if (!part) continue;  // an empty part leaves the category empty
                if (part == skin) {
                    Add(place, "the skin cannot be a part of itself");
                    // A skin is itself an ItemCollection, so without this the next test would
                    // report the same part a second time.
                    continue;
                }
                // Being a skin is tested before the type, so a nested skin gets this message
                // alone, whatever its type is. Parts of other kinds go on to the category test.
                if (dynamic_cast<const ItemCollection*>(part))
                    Add(place, "item " + Quote(part->ID()) + " is a skin; a skin is made of parts");
                else if (part->Type() && !category->Accepts(part->Type()))  // no type: reported at the part
                    Add(place, "item " + Quote(part->ID()) + " of type " + Quote(part->Type()->ID()) +
                                   " does not fit category " + Quote(category->ID()) + ", which accepts " +
                                   Accepted(*category));
            }
        }
    }

    void CheckWeapons() {
        // Maps a weapon index to the position in items of the first weapon that uses it, so that
        // each later user can name that one.
        std::map<int, size_t> firstOfIndex;
        const auto& items = m_db.Items();
        for (size_t i = 0; i < items.size(); ++i) {
            const auto* weapon = dynamic_cast<const WeaponItem*>(items[i]);
            if (!weapon) continue;
            auto [it, inserted] = firstOfIndex.emplace(weapon->Index, i);
            if (!inserted)
                Add(ItemPlace(i),
                    "weapon index " + std::to_string(weapon->Index) + " is already used by " + ItemPlace(it->second));
            // Both links may be null here. A missing type is left to CheckIds and a missing
            // category to CheckDefaults.
            if (m_db.WeaponCategory && weapon->Type() && !m_db.WeaponCategory->Accepts(weapon->Type()))
                Add(ItemPlace(i), "item type " + Quote(weapon->Type()->ID()) + " does not fit the weapon category " +
                                      Quote(m_db.WeaponCategory->ID()) + ", which accepts " +
                                      Accepted(*m_db.WeaponCategory));
        }
        // A weapon category that accepts a type of non-weapons would take them as weapons.
        if (m_db.WeaponCategory)
            for (size_t i = 0; i < items.size(); ++i)
                if (!dynamic_cast<const WeaponItem*>(items[i]) && items[i]->Type() &&
                    m_db.WeaponCategory->Accepts(items[i]->Type()))
                    Add(ItemPlace(i), std::string("a ") + items[i]->KindName() + " of type " +
                                          Quote(items[i]->Type()->ID()) + ", which the weapon category " +
                                          Quote(m_db.WeaponCategory->ID()) + " accepts; only weapons may be of it");
    }

    void CheckTables() {
        const auto& tables = m_db.ExperienceTables();
        std::map<ExperienceType, size_t> firstOfType;
        for (size_t i = 0; i < tables.size(); ++i) {
            const ExperienceTable& table = tables[i];
            std::string place = "experienceTables[" + std::to_string(i) + "] (" + TypeName(table.Type) + ")";
            // The form without the type name is the one looked up in m_reported; the longer form
            // is for messages only.
            std::string rawPlace = "experienceTables[" + std::to_string(i) + "]";
            if (m_reported.count(rawPlace)) continue;  // its shape is already wrong
            if (table.Type == ExperienceType::None) Add(place, "a table for None is never used");
            auto [it, inserted] = firstOfType.emplace(table.Type, i);
            if (!inserted)
                Add(place, std::string("second table for ") + TypeName(table.Type) + " (first at experienceTables[" +
                               std::to_string(it->second) + "])");
            if (table.Max < 1) Add(place, "Max is " + std::to_string(table.Max) + ", must be at least 1");
            const auto& levels = table.Levels;
            if (levels.empty()) {
                Add(place, "has no levels");
                // Everything after this reads the first or last level, which an empty list does
                // not have.
                continue;
            }
            if (levels[0].From != 0.f) Add(place, "levels[0] starts at " + Number(levels[0].From) + ", not at 0");
            for (size_t l = 0; l < levels.size(); ++l) {
                std::string levelPlace = place + " levels[" + std::to_string(l) + "]";
                // Ranges are half-open, so [100, 100) holds no value at all and that level could
                // never be reached.
                if (levels[l].To <= levels[l].From)
                    Add(levelPlace, "empty range [" + Number(levels[l].From) + ", " + Number(levels[l].To) + ")");
                if (l == 0) continue;
                // Neighbours must meet at exactly the same number. After [0, 100), a level
                // starting at 120 leaves a gap and one starting at 80 overlaps; only 100 passes.
                // The first level has no neighbour before it and is skipped.
                float prevEnd = levels[l - 1].To, start = levels[l].From;
                if (start > prevEnd)
                    Add(levelPlace, "starts at " + Number(start) + " but levels[" + std::to_string(l - 1) +
                                        "] ends at " + Number(prevEnd) + ": a gap");
                else if (start < prevEnd)
                    Add(levelPlace, "starts at " + Number(start) + " but levels[" + std::to_string(l - 1) +
                                        "] ends at " + Number(prevEnd) + ": an overlap");
            }
            float lastEnd = levels.back().To;
            // The end of a range is excluded, so it has to lie above the highest experience, Max -
            // 1. With Max 1000, a last range ending at 999 would miss 999 and is reported, while
            // one ending at 1000 passes.
            if (lastEnd <= static_cast<float>(table.Max - 1))
                Add(place,
                    "levels stop at " + Number(lastEnd) + ", short of Max - 1 = " + std::to_string(table.Max - 1));
        }
        // When the list as a whole was already reported, naming each absent table would only
        // repeat that.
        if (m_reported.count("experienceTables")) return;
        for (ExperienceType needed : {ExperienceType::Object, ExperienceType::Bot, ExperienceType::Account})
            if (!firstOfType.count(needed)) Add("experienceTables", std::string("no table for ") + TypeName(needed));
    }

    void CheckDefaults() {
        // A name made only of whitespace counts as missing too.
        if (IsNullOrWhiteSpace(m_db.DefaultPlayerName)) AddUnlessReported("defaultPlayerName", "missing");
        if (!m_db.DefaultSkin) AddUnlessReported("defaultSkin", "missing");
        // Null is tested first because the branch after it reads the id and kind of the item.
        if (!m_db.DefaultWeapon) AddUnlessReported("defaultWeapon", "missing");
        else if (!dynamic_cast<const WeaponItem*>(m_db.DefaultWeapon))
            Add("defaultWeapon",
                Quote(m_db.DefaultWeapon->ID()) + " is a " + m_db.DefaultWeapon->KindName() + ", not a weapon");
        if (!m_db.WeaponCategory) AddUnlessReported("weaponCategory", "missing");
    }

    void CheckSpeeds() {
        std::map<WeaponAnimationIndex, size_t> first;
        const auto& speeds = m_db.WeaponTypeBasedSpeed;
        for (size_t i = 0; i < speeds.size(); ++i) {
            // Later entries for a weapon kind never replace the first, so each repeat is reported
            // against the entry that counts.
            auto [it, inserted] = first.emplace(speeds[i].weaponAnimation, i);
            if (!inserted)
                Add("weaponTypeBasedSpeed[" + std::to_string(i) + "]",
                    "second entry for the same weapon kind as weaponTypeBasedSpeed[" + std::to_string(it->second) +
                        "]; only the first is used");
        }
    }

    // A number outside what the game can use: it would overflow a sum, index
    // past a list or make the game allocate without end. The bounds are wide
    // enough for any design and narrow enough for the arithmetic.
    template <class T>
    void Range(const std::string& place, const char* field, T value, T low, T high) {
        // Both bounds are included. The test asks for a value inside them rather than one outside,
        // so a NaN, which fails every comparison, is reported instead of slipping through.
        if (value >= low && value <= high) return;
        std::ostringstream s;
        s << field << " is " << value << ", must be from " << low << " to " << high;
        Add(place, s.str());
    }

    void CheckRanges() {
        const auto& items = m_db.Items();
        for (size_t i = 0; i < items.size(); ++i) {
            const DatabaseItem& item = *items[i];
            const std::string place = ItemPlace(i);
            // The only bound shared by all items; the casts below add those of skins and weapons.
            Range(place, "level", item.Level(), 0, kMaxLevel);
            if (const auto* skin = dynamic_cast<const ItemCollection*>(&item)) {
                Range(place, "hp", skin->HP, 1, 1000000);
                Range(place, "deathBonus", skin->DeathBonus, 0, 100000);
                Range(place, "sliderValue", skin->SliderValue, 0.f, 1.f);
            }
            if (const auto* weapon = dynamic_cast<const WeaponItem*>(&item)) {
                // The shooter's weapon list has one slot per index up to the highest.
                Range(place, "index", weapon->Index, 0, WeaponItem::kMaxIndex);
                Range(place, "damage", weapon->Damage, 0, 100000);
                // Value and bounds share one template type, so a float field needs float literals
                // such as 0.f; a plain 0 would not compile.
                Range(place, "explosionRadius", weapon->ExplosionRadius, 0.f, 100.f);
                Range(place, "fireRate", weapon->FireRate, 0.f, 60.f);
                Range(place, "bulletSpeed", weapon->BulletSpeed, 0.f, 1000.f);
                Range(place, "uiDamage", weapon->UIDamage, 0.f, 100000.f);
                Range(place, "uiDamageSlider", weapon->UIDamageSlider, 0.f, 1.f);
                Range(place, "uiFireSpeed", weapon->UIFireSpeed, 0.f, 1000.f);
                Range(place, "uiFireSpeedSlider", weapon->UIFireSpeedSlider, 0.f, 1.f);
                // A weapon that holds no round can never fire. A missing magazine
                // is already reported by the loader (and left at 0).
                if (weapon->magazine != 0 || !m_reported.count(place))
                    Range(place, "magazine", weapon->magazine, 1, 100000);
                Range(place, "reloadTime", weapon->ReloadTime, 0.f, 60.f);
                // The lower bounds of the barrel sizes are above zero, so a length or thickness of
                // 0 is refused.
                Range(place, "barrelLength", weapon->look.barrelLength, 0.05f, 5.f);
                Range(place, "barrelThickness", weapon->look.barrelThickness, 0.01f, 2.f);
                // The model has room for one gun or a pair.
                Range(place, "barrels", weapon->look.barrels, 1, 2);
            }
        }
        const auto& tables = m_db.ExperienceTables();
        for (size_t i = 0; i < tables.size(); ++i) {
            const ExperienceTable& table = tables[i];
            std::string place = "experienceTables[" + std::to_string(i) + "] (" + TypeName(table.Type) + ")";
            // Experience is summed in whole numbers and compared as floats: both stay exact below 2^24.
            Range(place, "max", table.Max, 1, kMaxExperience);
            // The limit is cast to size_t so that both sides of the comparison are unsigned.
            if (table.Levels.size() > static_cast<size_t>(kMaxLevel))
                Add(place,
                    "has " + std::to_string(table.Levels.size()) + " levels, more than " + std::to_string(kMaxLevel));
            for (size_t l = 0; l < table.Levels.size(); ++l) {
                std::string levelPlace = place + " levels[" + std::to_string(l) + "]";
                // The cast loses nothing, since a power of two is exact as a float. Order and gaps
                // between levels are left to CheckTables; here each end is tested on its own.
                Range(levelPlace, "from", table.Levels[l].From, 0.f, static_cast<float>(kMaxExperience));
                Range(levelPlace, "to", table.Levels[l].To, 0.f, static_cast<float>(kMaxExperience));
            }
        }
        // Pairs each force with the name its message shows, so one loop applies the same bounds to
        // all of them. A further force needs only another pair here.
        const std::pair<const char*, int> vibrations[] = {
            {"hitObject", m_db.HitObjectVibrateForce}, {"explosion", m_db.ExplosionVibrateForce},
            {"botHit", m_db.BotHitVibrateForce},       {"botDie", m_db.BotDieVibrateForce},
            {"playerHit", m_db.PlayerHitVibrateForce}, {"playerDie", m_db.PlayerDieVibrateForce}};
        for (const auto& [name, ms] : vibrations) Range("vibration", name, ms, 0, 10000);
        Range("defaultSpeed", "the speed", m_db.DefaultSpeed, 0.f, 1000.f);
        for (size_t i = 0; i < m_db.WeaponTypeBasedSpeed.size(); ++i)
            Range("weaponTypeBasedSpeed[" + std::to_string(i) + "]", "speed", m_db.WeaponTypeBasedSpeed[i].Speed, 0.f,
                  1000.f);
    }

    // Limits both the level of an item and the number of levels in one experience table.
    static constexpr int kMaxLevel = 1000;
    // This is 16777216. Above it a float can no longer hold every whole number: 16777217 would
    // become 16777216.
    static constexpr int kMaxExperience = 1 << 24;

    // Held by reference, like the problem list, so a Checker must not outlive the arguments it was
    // built from.
    const Database& m_db;
    std::vector<ContentProblem>& m_problems;
    // Holds copies of the places, because m_problems grows during the run and may move its
    // elements.
    std::set<std::string> m_reported;
};

}  // namespace

bool DatabaseValidator::Validate(const Database& database, std::vector<ContentProblem>& problems) {
    // Only growth of the list counts, so problems from before the call do not make the result
    // false. A finding dropped as already reported does not either: true means nothing was added,
    // not that the list is empty.
    size_t before = problems.size();
    Checker(database, problems).Run();
    return problems.size() == before;
}

}  // namespace game
