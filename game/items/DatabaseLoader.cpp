/*
 * Turns the content file into a linked database, collecting problems instead of stopping at the
 * first. Text is read and parsed, then a builder walks the JSON section by section, wrapping each
 * object in a field reader that checks kinds and ranges and remembers which keys were asked for.
 * Names are resolved to pointers while building, so sections are read in the order of their
 * dependencies. The validator then checks the result, and the load functions hand the database out
 * only if no problem was added on the way.
 */
#include "game/items/DatabaseLoader.h"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/platform/FileReader.h"
#include "engine/platform/SafeJson.h"
#include "game/items/Database.h"
#include "game/items/DatabaseValidator.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/items/JsonFieldReader.h"
#include "game/items/WeaponItem.h"

namespace game {
namespace {

using json = nlohmann::json;

std::string Quote(const std::string& s) { return JsonFieldReader::Quote(s); }
std::string TypeNameOf(const json& v) { return JsonFieldReader::KindOf(v); }

// Declared without a body, so reading an enum that has no name table fails at compile time. Each
// table below must list its names in the order of the enumerators, counting from 0 without gaps,
// because Fields::Enum casts the position in the table to the enum.
template <class E>
struct EnumNames;
template <>
struct EnumNames<ItemClass> {
    static constexpr const char* names[] = {"Super", "Mega", "Legend"};
};
template <>
struct EnumNames<WeaponAnimationIndex> {
    static constexpr const char* names[] = {"Akimbo", "Handgun", "Infantry", "Heavy", "Machinegun", "RocketLauncher"};
};
template <>
struct EnumNames<AmmunitionKind> {
    // Position is value here: "Heavy" is entry 1, which is AmmunitionKind::Heavy = 1.
    static constexpr const char* names[] = {"Light", "Heavy"};
};
template <>
struct EnumNames<WeaponDischarge> {
    static constexpr const char* names[] = {"Shells", "Flame"};
};
template <>
struct EnumNames<ExperienceType> {
    static constexpr const char* names[] = {"None", "Object", "Bot", "Account"};
};

// Joins the table's names for messages, with the separator put before every name but the first:
// "Super, Mega, Legend" for ItemClass.
template <class E>
std::string EnumChoices() {
    std::string out;
    for (const char* n : EnumNames<E>::names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// Reads one JSON object's fields, reporting wrong kinds of value and unknown
// fields at the object's place. Missing optional fields keep their defaults.
class Fields {
public:
    Fields(const json& object, std::string place, std::vector<ContentProblem>& problems)
        : m_object(object), m_place(std::move(place)), m_problems(problems) {}

    void Problem(const std::string& message) { m_problems.push_back({m_place, message}); }
    // A problem with one field. At the top of the file the field itself is the place.
    void KeyProblem(const std::string& key, const std::string& what) {
        // With an empty place, a missing "items" list becomes place "items" with message
        // "missing", which prints as "items: missing". In a nested object the place stays the
        // object's and the quoted key moves into the message.
        if (m_place.empty()) m_problems.push_back({key, what == "is missing" ? "missing" : what});
        else m_problems.push_back({m_place, Quote(key) + " " + what});
    }

    // A key set to null counts as absent. Asking also marks the key as known, so a Has check alone
    // keeps it out of ReportUnknown.
    bool Has(const char* key) {
        m_known.insert(key);
        return m_object.contains(key) && !m_object.at(key).is_null();
    }
    // Returns nullptr only for an absent key; an explicit null comes back as a valid pointer to a
    // JSON null. That is why the readers below test both before looking at the kind.
    const json* Get(const char* key) {
        m_known.insert(key);
        auto it = m_object.find(key);
        return it == m_object.end() ? nullptr : &*it;
    }

    // An optional string may be empty and overwrites the default with "". A required one that is
    // empty is reported, though `out` has already been set to "" by then, so callers still have to
    // handle an empty id.
    void String(const char* key, std::string& out, bool required = false) {
        const json* v = Get(key);
        if (!v || v->is_null()) {
            if (required) KeyProblem(key, "is missing");
            return;
        }
        if (!v->is_string()) return WrongKind(key, "a string", *v);
        out = v->get<std::string>();
        if (required && out.empty()) KeyProblem(key, "is empty");
    }
    // Leaves `out` untouched on any problem, so the record keeps its default and building can go
    // on. A number written as 3.0 is refused too, because the JSON library holds it as a
    // floating-point value.
    void Int(const char* key, int& out, int minimum = std::numeric_limits<int>::min()) {
        const json* v = Get(key);
        if (!v || v->is_null()) return;
        if (!v->is_number_integer()) return WrongKind(key, "a whole number", *v);
        // Large unsigned values are caught before the conversion to int64_t. Otherwise
        // 18446744073709551615 would turn into -1 and be reported as too small, or even accepted
        // where no minimum is set.
        if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            return KeyProblem(key,
                              "is " + v->dump() + ", more than " + std::to_string(std::numeric_limits<int>::max()));
        auto value = v->get<int64_t>();
        if (value < minimum || value > std::numeric_limits<int>::max()) {
            KeyProblem(key, "is " + std::to_string(value) +
                                (value < minimum ? ", must be at least " + std::to_string(minimum)
                                                 : ", more than " + std::to_string(std::numeric_limits<int>::max())));
            return;
        }
        out = static_cast<int>(value);
    }
    void Float(const char* key, float& out, float minimum = -std::numeric_limits<float>::infinity()) {
        const json* v = Get(key);
        if (!v || v->is_null()) return;
        if (!v->is_number()) return WrongKind(key, "a number", *v);
        double value = v->get<double>();
        // Compared as a double, before narrowing: 1e39 is a valid double but beyond the largest
        // float, about 3.4e38. The negated form also refuses NaN, for which every ordered
        // comparison is false.
        if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
            std::ostringstream s;
            s << "is " << value << ", too large for the game";
            KeyProblem(key, s.str());
            return;
        }
        // The default minimum is negative infinity, so this test can't fail for fields read
        // without a bound.
        if (value < minimum) {
            std::ostringstream s;
            s << "is " << value << ", must be at least " << minimum;
            KeyProblem(key, s.str());
            return;
        }
        out = static_cast<float>(value);
    }
    void Bool(const char* key, bool& out) {
        const json* v = Get(key);
        if (!v || v->is_null()) return;
        if (!v->is_boolean()) return WrongKind(key, "true or false", *v);
        out = v->get<bool>();
    }
    // Red, green and blue from 0 to 1.
    void Rgb(const char* key, std::array<float, 3>& out) {
        const json* v = Get(key);
        if (!v || v->is_null()) return;
        // `fits` is also the loop's condition, so elements are touched only once the value is
        // known to be a list of exactly three, and checking stops at the first bad one.
        bool fits = v->is_array() && v->size() == 3;
        for (size_t i = 0; fits && i < 3; ++i)
            fits = (*v)[i].is_number() && (*v)[i].get<double>() >= 0.0 && (*v)[i].get<double>() <= 1.0;
        if (!fits)
            return KeyProblem(key, "must be a list of three numbers from 0 to 1 (red, green, blue), not " + v->dump());
        // Copied only after all three have passed, so a bad third number can't leave a
        // half-changed colour behind.
        for (size_t i = 0; i < 3; ++i) out[i] = (*v)[i].get<float>();
    }
    template <class E>
    void Enum(const char* key, E& out, bool required = false) {
        const json* v = Get(key);
        if (!v || v->is_null()) {
            if (required) KeyProblem(key, "is missing (one of " + EnumChoices<E>() + ")");
            return;
        }
        if (!v->is_string()) return WrongKind(key, "one of " + EnumChoices<E>(), *v);
        std::string name = v->get<std::string>();
        // Counts along with the names; the match is exact, including case. For "Legend" the loop
        // stops at i = 2 and casts that to ItemClass. An unknown name leaves `out` as it was.
        int i = 0;
        for (const char* n : EnumNames<E>::names) {
            if (name == n) {
                out = static_cast<E>(i);
                return;
            }
            ++i;
        }
        KeyProblem(key, "is " + Quote(name) + ", not one of " + EnumChoices<E>());
    }
    // A list field; nullptr (with a problem) when present but not a list.
    const json* List(const char* key, bool required = false) {
        const json* v = Get(key);
        if (!v || v->is_null()) {
            if (required) KeyProblem(key, "is missing");
            return nullptr;
        }
        if (!v->is_array()) {
            WrongKind(key, "a list", *v);
            return nullptr;
        }
        return v;
    }
    // Call after reading every field: anything left is a misspelt or stray field.
    void ReportUnknown() {
        // Relies on m_known, which each read fills, so a field read after this call would be
        // reported as unknown. The key "comment" is let through so that authors can annotate any
        // object.
        for (auto it = m_object.begin(); it != m_object.end(); ++it)
            if (!m_known.count(it.key()) && it.key() != "comment") Problem("unknown field " + Quote(it.key()));
    }

private:
    void WrongKind(const char* key, const std::string& wanted, const json& v) {
        KeyProblem(key, "must be " + wanted + ", not " + TypeNameOf(v));
    }

    // Held by reference: the JSON object and the problem list must outlive this reader, and every
    // reader of one load adds to the same list.
    const json& m_object;
    std::string m_place;
    std::vector<ContentProblem>& m_problems;
    std::set<std::string> m_known;
};

// Builds one database from one JSON root. Bad entries still leave a record or a null link behind,
// so a single run can report as many problems as possible; the result is therefore only fit for
// use when no problem was added.
class Builder {
public:
    explicit Builder(std::vector<ContentProblem>& problems)
        : m_problems(problems), m_db(std::make_shared<Database>()) {}

    std::shared_ptr<Database> Build(const json& root) {
        if (!root.is_object()) {
            m_problems.push_back({"", "the database must be one JSON object, not " + TypeNameOf(root)});
            // The still empty database is returned rather than nullptr, because BuildJson
            // dereferences the result to validate it.
            return m_db;
        }
        Fields top(root, "", m_problems);
        // Types come first because categories and items look them up by id. Read later, every
        // reference to a type would be reported as not existing.
        if (const json* types = top.List("itemTypes", true)) ReadTypes(*types);
        if (const json* categories = top.List("categories", true)) ReadCategories(*categories);
        // Items in two passes: every record first, then the skins' parts, which may name later items.
        std::vector<std::pair<ItemCollection*, const json*>> skins;
        // Collects each skin with a pointer to its parts list inside `root`, which has to stay
        // alive and unchanged until ReadParts has run below. By then the categories and all items
        // are there to be found.
        if (const json* items = top.List("items", true)) ReadItems(*items, skins);
        for (auto& [skin, parts] : skins) ReadParts(*skin, *parts);
        if (const json* tables = top.List("experienceTables", true)) ReadTables(*tables);

        m_db->HeadCategory = CategoryRef(top, "headCategory");
        m_db->BodyCategory = CategoryRef(top, "bodyCategory");
        m_db->WeaponCategory = CategoryRef(top, "weaponCategory");
        top.String("defaultPlayerName", m_db->DefaultPlayerName);
        std::string skinId, weaponId;
        top.String("defaultSkin", skinId);
        top.String("defaultWeapon", weaponId);
        // Leaving out a default skin or weapon is not reported here and keeps the pointer null. A
        // name that is given must match an item, and for the skin that item must really be an
        // ItemCollection.
        if (!skinId.empty()) {
            DatabaseItem* item = m_db->GetItem(skinId);
            if (!item) m_problems.push_back({"defaultSkin", "item " + Quote(skinId) + " does not exist"});
            else if (!(m_db->DefaultSkin = dynamic_cast<ItemCollection*>(item)))
                m_problems.push_back({"defaultSkin", Quote(skinId) + " is a " + item->KindName() + ", not a skin"});
        }
        if (!weaponId.empty()) {
            DatabaseItem* item = m_db->GetItem(weaponId);
            if (!item) m_problems.push_back({"defaultWeapon", "item " + Quote(weaponId) + " does not exist"});
            else m_db->DefaultWeapon = item;  // the validator checks that it is a weapon
        }
        if (const json* cars = top.List("cars")) {
            for (size_t i = 0; i < cars->size(); ++i) {
                const json& car = (*cars)[i];
                if (!car.is_string() || car.get<std::string>().empty())
                    m_problems.push_back({"cars[" + std::to_string(i) + "]", "must be a template name"});
                else m_db->Cars.push_back(car.get<std::string>());
            }
        }
        // Leaving out the object, or a single length in it, keeps the defaults set in Database,
        // such as 30 ms for hitObject. Zero is allowed; negative lengths are reported.
        if (const json* vibration = top.Get("vibration"); vibration && !vibration->is_null()) {
            if (!vibration->is_object())
                top.KeyProblem("vibration", "must be an object, not " + TypeNameOf(*vibration));
            else {
                Fields v(*vibration, "vibration", m_problems);
                v.Int("hitObject", m_db->HitObjectVibrateForce, 0);
                v.Int("explosion", m_db->ExplosionVibrateForce, 0);
                v.Int("botHit", m_db->BotHitVibrateForce, 0);
                v.Int("botDie", m_db->BotDieVibrateForce, 0);
                v.Int("playerHit", m_db->PlayerHitVibrateForce, 0);
                v.Int("playerDie", m_db->PlayerDieVibrateForce, 0);
                v.ReportUnknown();
            }
        }
        top.Float("defaultSpeed", m_db->DefaultSpeed, 0.f);
        if (const json* speeds = top.List("weaponTypeBasedSpeed")) {
            for (size_t i = 0; i < speeds->size(); ++i) {
                std::string place = "weaponTypeBasedSpeed[" + std::to_string(i) + "]";
                if (!RequireObject((*speeds)[i], place)) continue;
                Fields f((*speeds)[i], place, m_problems);
                WeaponTypeBasedSpeedData data;
                f.Enum("weaponAnimation", data.weaponAnimation, true);
                f.Float("speed", data.Speed, 0.f);
                // Float passes over an absent field silently, so its absence has to be reported
                // separately. Has also treats "speed": null as missing, in line with Float
                // ignoring a null.
                if (!f.Has("speed")) f.Problem("\"speed\" is missing");
                f.ReportUnknown();
                m_db->WeaponTypeBasedSpeed.push_back(data);
            }
        }
        top.ReportUnknown();
        return m_db;
    }

private:
    // Guards every nested entry, because Fields looks keys up and would have none to find in a
    // number or a list. Returns false after reporting, and the caller decides whether to skip the
    // entry or add a placeholder.
    bool RequireObject(const json& v, const std::string& place) {
        if (v.is_object()) return true;
        m_problems.push_back({place, "must be an object, not " + TypeNameOf(v)});
        return false;
    }

    void ReadTypes(const json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string place = "itemTypes[" + std::to_string(i) + "]";
            std::string id, name;
            if (RequireObject(list[i], place)) {
                Fields f(list[i], place, m_problems);
                f.String("id", id, true);
                f.String("name", name);
                f.ReportUnknown();
            }
            // Added even when the entry was bad, with empty strings for what could not be read, so
            // there is one record for each entry of the list.
            m_db->AddItemType(std::make_unique<ItemType>(id, name));
        }
    }

    void ReadCategories(const json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string place = "categories[" + std::to_string(i) + "]";
            std::string id, name;
            std::vector<ItemType*> types;
            if (RequireObject(list[i], place)) {
                // The id is read ahead of Fields because the reader copies its place when it is
                // made. Problems then read like `categories[1] "head"`; an id that is absent or
                // not a string leaves just the index, and f.String reports it properly below.
                std::string peek =
                    list[i].contains("id") && list[i]["id"].is_string() ? list[i]["id"].get<std::string>() : "";
                if (!peek.empty()) place += " " + Quote(peek);
                Fields f(list[i], place, m_problems);
                f.String("id", id, true);
                f.String("name", name, true);
                if (const json* accepted = f.List("itemTypes", true)) {
                    for (size_t t = 0; t < accepted->size(); ++t) {
                        const json& ref = (*accepted)[t];
                        // A reference that isn't a string becomes "" and is never looked up, since
                        // an entry with an unreadable id was stored under the empty id and could
                        // match. It gets its own message, so that a wrong kind isn't reported as a
                        // missing type.
                        std::string typeId = ref.is_string() ? ref.get<std::string>() : "";
                        ItemType* type = typeId.empty() ? nullptr : m_db->GetItemType(typeId);
                        if (!ref.is_string()) f.Problem("itemTypes[" + std::to_string(t) + "] must be an item type id");
                        else if (!type) f.Problem("item type " + Quote(typeId) + " does not exist");
                        else types.push_back(type);
                    }
                    // Tells a list that is present but empty from one that is absent, which List
                    // has already reported.
                    if (accepted->empty()) f.Problem("accepts no item type");
                }
                f.ReportUnknown();
            }
            m_db->AddCategory(std::make_unique<ItemCategory>(id, name, std::move(types)));
        }
    }

    // Creates one record per entry and fills it according to its kind. Parts of skins are only
    // queued in `skins`, as they can name items that have not been created yet.
    void ReadItems(const json& list, std::vector<std::pair<ItemCollection*, const json*>>& skins) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string place = "items[" + std::to_string(i) + "]";
            const json& entry = list[i];
            if (!RequireObject(entry, place)) {
                // A placeholder keeps the positions of the later items.
                m_db->AddItem(std::make_unique<DatabaseItem>("", "", nullptr));
                continue;
            }
            std::string peek = entry.contains("id") && entry["id"].is_string() ? entry["id"].get<std::string>() : "";
            if (!peek.empty()) place += " " + Quote(peek);
            Fields f(entry, place, m_problems);
            // Without a usable "kind" the entry is reported once and then read as a plain part, so
            // its other fields still get checked.
            std::string kind = "part", id, name, typeId;
            f.String("kind", kind, true);
            f.String("id", id, true);
            f.String("name", name, true);
            f.String("type", typeId, true);
            // The type may end up null, after an empty, missing or unknown id. The record is
            // created all the same, so later references to this item don't raise follow-up
            // problems.
            ItemType* type = typeId.empty() ? nullptr : m_db->GetItemType(typeId);
            if (!typeId.empty() && !type) f.Problem("item type " + Quote(typeId) + " does not exist");
            ItemClass itemClass = ItemClass::Super;
            int level = 0, sorting = 0;
            f.Enum("class", itemClass);
            f.Int("level", level, 0);
            f.Int("sorting", sorting);

            DatabaseItem* item = nullptr;
            // The kind picks the class of the record and the extra fields that are read. As
            // ReportUnknown runs after the branches, a "damage" on a skin is reported as an
            // unknown field, while on a weapon it is accepted.
            if (kind == "skin") {
                auto* skin = m_db->AddItem(std::make_unique<ItemCollection>(id, name, type, itemClass, level));
                std::string icon;
                f.String("icon", icon);
                skin->SetIcon(icon);
                // Must be at least 1: 0 is reported and HP keeps its default. The Has test below
                // covers the absent or null field, which Int passes over.
                f.Int("hp", skin->HP, 1);
                if (!f.Has("hp")) f.Problem("\"hp\" is missing");
                f.Int("deathBonus", skin->DeathBonus, 0);
                f.Float("sliderValue", skin->SliderValue, 0.f);
                // A skin whose parts list is absent or not a list is not queued, so SetParts is
                // never called for it here.
                if (const json* parts = f.List("parts", true)) skins.emplace_back(skin, parts);
                // Kept for the second pass, where the entry's index is no longer at hand but
                // problems with parts should still name the skin.
                m_skinPlaces[skin] = place;
                item = skin;
            } else if (kind == "weapon") {
                auto* weapon = m_db->AddItem(std::make_unique<WeaponItem>(id, name, type, itemClass, level));
                f.Int("index", weapon->Index, 0);
                if (!f.Has("index")) f.Problem("\"index\" is missing");
                f.String("icon", weapon->Icon);
                f.String("weaponTemplate", weapon->WeaponTemplate);
                f.Int("damage", weapon->Damage, 0);
                f.Float("explosionRadius", weapon->ExplosionRadius, 0.f);
                f.Float("fireRate", weapon->FireRate, 0.f);
                f.Float("bulletSpeed", weapon->BulletSpeed, 0.f);
                f.String("muzzle", weapon->Muzzle);
                f.String("bullet", weapon->Bullet);
                f.String("shootSound", weapon->ShootSound);
                f.Float("uiDamage", weapon->UIDamage);
                f.Float("uiDamageSlider", weapon->UIDamageSlider);
                f.Float("uiFireSpeed", weapon->UIFireSpeed);
                f.Float("uiFireSpeedSlider", weapon->UIFireSpeedSlider);
                f.Enum("animation", weapon->AnimationInex, true);
                // What the shooter needs to fire and reload it: no default would be right.
                for (const char* needed : {"magazine", "reloadTime"})
                    if (!f.Has(needed)) f.KeyProblem(needed, "is missing");
                f.Int("magazine", weapon->magazine);
                f.Float("reloadTime", weapon->ReloadTime);
                // Required like the animation: a weapon without "ammo" is reported along with the
                // allowed names, "Light, Heavy".
                f.Enum("ammo", weapon->ammunition, true);
                WeaponLook& look = weapon->look;
                f.Rgb("color", look.color);
                f.Float("barrelLength", look.barrelLength);
                f.Float("barrelThickness", look.barrelThickness);
                f.Int("barrels", look.barrels);
                f.Enum("discharge", look.discharge);
                f.Bool("showsLoadedRound", look.showsLoadedRound);
                item = weapon;
            } else {
                // An unknown kind is reported but still becomes a plain DatabaseItem, so `item` is
                // never null when Sorting is set below.
                if (kind != "part") f.Problem("\"kind\" is " + Quote(kind) + ", not one of part, skin, weapon");
                item = m_db->AddItem(std::make_unique<DatabaseItem>(id, name, type, itemClass, level));
            }
            item->Sorting = sorting;
            f.ReportUnknown();
        }
    }

    // Second pass for one skin: resolves its category and item ids now that every record exists.
    // Problems are placed like `items[3] "hero" parts[0]`.
    void ReadParts(ItemCollection& skin, const json& list) {
        std::vector<DatabaseItem*> items;
        std::vector<ItemCategory*> categories;
        const std::string& skinPlace = m_skinPlaces[&skin];
        for (size_t i = 0; i < list.size(); ++i) {
            std::string place = skinPlace + " parts[" + std::to_string(i) + "]";
            DatabaseItem* item = nullptr;
            ItemCategory* category = nullptr;
            if (RequireObject(list[i], place)) {
                Fields f(list[i], place, m_problems);
                std::string categoryId, itemId;
                f.String("category", categoryId, true);
                f.String("item", itemId);  // null or "" leaves the category empty
                // Looked up only when the id isn't empty; a required id that is empty or missing
                // was already reported by String, so it doesn't get a second message.
                if (!categoryId.empty() && !(category = m_db->GetCategory(categoryId)))
                    f.Problem("category " + Quote(categoryId) + " does not exist");
                if (!itemId.empty() && !(item = m_db->GetItem(itemId)))
                    f.Problem("item " + Quote(itemId) + " does not exist");
                f.ReportUnknown();
            }
            // Both lists grow on every turn, with null for whatever could not be resolved. Entry i
            // of one therefore belongs to entry i of the other, and both match the position in the
            // file.
            items.push_back(item);
            categories.push_back(category);
        }
        skin.SetParts(std::move(items), std::move(categories));
    }

    void ReadTables(const json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string place = "experienceTables[" + std::to_string(i) + "]";
            ExperienceTable table;
            if (RequireObject(list[i], place)) {
                Fields f(list[i], place, m_problems);
                f.Enum("type", table.Type, true);
                // A max below 1 is reported and the table keeps its default.
                f.Int("max", table.Max, 1);
                if (const json* levels = f.List("levels", true)) {
                    for (size_t l = 0; l < levels->size(); ++l) {
                        std::string levelPlace = place + " levels[" + std::to_string(l) + "]";
                        ExperienceLevel level;
                        if (RequireObject((*levels)[l], levelPlace)) {
                            Fields lf((*levels)[l], levelPlace, m_problems);
                            lf.Float("from", level.From);
                            lf.Float("to", level.To);
                            // Both ends of the range are required. Without these checks an absent
                            // bound would quietly stay at the default of ExperienceLevel.
                            if (!lf.Has("from")) lf.Problem("\"from\" is missing");
                            if (!lf.Has("to")) lf.Problem("\"to\" is missing");
                            lf.ReportUnknown();
                        }
                        // Pushed even when the entry was not an object, so levels[2] in the file
                        // stays level 2 in the table and later levels don't shift down.
                        table.Levels.push_back(level);
                    }
                }
                f.ReportUnknown();
            }
            m_db->AddExperienceTable(std::move(table));
        }
    }

    // Resolves an optional category named at the top of the file. Absent, null or "" gives nullptr
    // without a problem; an unknown id gives nullptr with one, placed at the key itself.
    // Categories must have been read before this is called.
    ItemCategory* CategoryRef(Fields& top, const char* key) {
        std::string id;
        top.String(key, id);
        if (id.empty()) return nullptr;
        ItemCategory* category = m_db->GetCategory(id);
        if (!category) m_problems.push_back({key, "category " + Quote(id) + " does not exist"});
        return category;
    }

    std::vector<ContentProblem>& m_problems;
    std::shared_ptr<Database> m_db;
    std::unordered_map<const ItemCollection*, std::string> m_skinPlaces;
};

}  // namespace

// Returns the database even when there are problems, so callers have to look at the list
// themselves. Validation runs on incomplete content too, and must cope with the empty ids and null
// links the builder leaves.
std::shared_ptr<Database> DatabaseLoader::BuildJson(const nlohmann::json& root, std::vector<ContentProblem>& problems) {
    auto db = Builder(problems).Build(root);
    DatabaseValidator::Validate(*db, problems);
    return db;
}

std::shared_ptr<Database> DatabaseLoader::LoadJson(const nlohmann::json& root, std::vector<ContentProblem>& problems) {
    // Only problems added by this load count. A list that already held two entries still yields a
    // database if it holds two afterwards.
    size_t before = problems.size();
    auto db = BuildJson(root, problems);
    return problems.size() == before ? db : nullptr;
}

std::shared_ptr<Database> DatabaseLoader::LoadText(const std::string& text, std::vector<ContentProblem>& problems) {
    json root;
    std::string why;
    // The parser's message carries the position of the fault.
    if (!engine::SafeJson::Parse(text, root, &why)) {
        // Drops a leading "it is " (6 characters) so that the message reads well on its own; any
        // other wording is passed on unchanged. The place stays empty because the fault concerns
        // the whole file.
        problems.push_back({"", why.rfind("it is ", 0) == 0 ? why.substr(6) : why});
        return nullptr;
    }
    return LoadJson(root, problems);
}

std::shared_ptr<Database> DatabaseLoader::LoadFile(const std::filesystem::path& file,
                                                   std::vector<ContentProblem>& problems) {
    std::string text, why;
    // The reader is given a size limit for content files. A failed read ends here with a single
    // problem, as there is no text to parse.
    if (!engine::FileReader::ReadAll(file, engine::FileReader::kContentLimit, text, &why)) {
        problems.push_back({"", "cannot read the file: " + why});
        return nullptr;
    }
    return LoadText(text, problems);
}

}  // namespace game
