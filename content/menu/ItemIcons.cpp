/*
 * Draws the store icons in memory by testing each pixel centre against a stack of shapes, and
 * registers them as sprites by name. RegisterItemIcons walks the database, picks a tile colour and
 * a list of layers by item id and hands both to Register. The layer builders merely describe
 * shapes; pixels are written in Register. A skin or weapon whose id has no look of its own still
 * gets a plain figure or a plain bar.
 */
#include "content/menu/ItemIcons.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/AssetRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/items/Database.h"
#include "game/items/ItemCollection.h"
#include "game/items/WeaponItem.h"

namespace content {

using namespace engine;

namespace {

// The shapes and the tile centre at 32 are written out for 64 pixels, so changing this value alone
// crops or shifts the art instead of scaling it.
constexpr int kSize = 64;

// Shapes in icon coordinates (0..64, y up).
struct Box {
    float x0, y0, x1, y1;
    // Lower edges count and upper edges do not, so boxes that share an edge never overlap. Box{24,
    // 10, 40, 26} takes the pixel centres 24.5 to 39.5, which is 16 columns.
    bool Has(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};
struct Disc {
    float cx, cy, r;
    bool Has(float x, float y) const { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; }
};

struct Layer {
    // A plain function rather than a shape, so a layer can also be a cut or combined shape written
    // as a lambda.
    std::function<bool(float, float)> has;
    Color color;
};

void Register(const std::string& name, const Color& tile, const std::vector<Layer>& layers) {
    // Leaves before any drawing, which makes a second pass over the database cheap and keeps a
    // sprite registered earlier under the same name.
    if (name.empty() || AssetRegistry::Find<Sprite>(name)) return;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // A rounded tile with a light rim.
            float dx = std::max(std::fabs(px - 32.f) - 24.f, 0.f), dy = std::max(std::fabs(py - 32.f) - 24.f, 0.f);
            // Distance outside the inner square from 8 to 56: zero across the middle, and round
            // just at the corners. Centre (63.5, 32) gives 7.5, the rim; (62.5, 32) gives 6.5,
            // still tile; the corner (63.5, 63.5) gives about 10.6 and stays transparent.
            float d = std::sqrt(dx * dx + dy * dy);
            Color c = d > 8.f ? Color(0, 0, 0, 0) : d > 6.5f ? Color(1, 1, 1, 0.5f) : tile;
            // Shapes are kept off the rim and the transparent corners. The last layer that matches
            // wins, so the order of the list is the painting order.
            if (d <= 6.5f)
                for (const Layer& layer : layers)
                    if (layer.has(px, py)) c = layer.color;
            texture->SetPixel(x, y, c);
        }
    texture->Apply();
    AssetRegistry::Register<Sprite>(name, Sprite::Create(texture, name));
}

template <class S>
std::function<bool(float, float)> Of(S shape) {
    // The shape is captured by value because callers pass temporaries, while the layer is tested
    // later, in Register.
    return [shape](float x, float y) { return shape.Has(x, y); };
}

// ---- skins: a figure (legs in the team blue, vest in the skin's colour) and its headgear
struct SkinLook {
    Color tile, vest, head;
    int hat;  // 0 bare, 1 cap, 2 brim hat, 3 helmet, 4 mohawk, 5 hood, 6 horns, 7 crown
};

const std::map<std::string, SkinLook>& SkinLooks() {
    static const std::map<std::string, SkinLook> looks = {
        {"recruit", {Color(0.22f, 0.26f, 0.32f), Color(0.55f, 0.6f, 0.66f), Color(0.55f, 0.6f, 0.66f), 1}},
        {"scout", {Color(0.16f, 0.3f, 0.18f), Color(0.3f, 0.72f, 0.32f), Color(0.2f, 0.45f, 0.9f), 0}},
        {"ranger", {Color(0.28f, 0.26f, 0.14f), Color(0.45f, 0.5f, 0.22f), Color(0.42f, 0.3f, 0.15f), 2}},
        {"commando", {Color(0.14f, 0.15f, 0.17f), Color(0.2f, 0.22f, 0.25f), Color(0.3f, 0.33f, 0.26f), 3}},
        {"vanguard", {Color(0.2f, 0.32f, 0.42f), Color(0.92f, 0.92f, 0.95f), Color(0.92f, 0.92f, 0.95f), 3}},
        {"marauder", {Color(0.35f, 0.18f, 0.1f), Color(0.78f, 0.36f, 0.14f), Color(0.95f, 0.2f, 0.6f), 4}},
        {"phantom", {Color(0.18f, 0.08f, 0.26f), Color(0.36f, 0.14f, 0.56f), Color(0.16f, 0.06f, 0.26f), 5}},
        {"warlord", {Color(0.3f, 0.06f, 0.08f), Color(0.62f, 0.08f, 0.1f), Color(0.95f, 0.75f, 0.2f), 6}},
        {"titan", {Color(0.32f, 0.26f, 0.1f), Color(0.88f, 0.72f, 0.2f), Color(0.88f, 0.72f, 0.2f), 7}},
    };
    return looks;
}

std::vector<Layer> SkinLayers(const SkinLook& look) {
    const Color suit(0.2f, 0.45f, 0.9f), visor(0.08f, 0.09f, 0.12f);
    // The body comes first and the headgear is appended after it, so a hat paints over the head.
    // The hats must leave the visor, y 46 to 50, uncovered.
    std::vector<Layer> l = {
        {Of(Box{24, 10, 40, 26}), suit},       // legs
        {Of(Box{20, 24, 44, 42}), look.vest},  // vest
        {Of(Disc{32, 48, 9}), suit},           // head
        {Of(Box{25, 46, 39, 50}), visor},      // visor
    };
    switch (look.hat) {
        case 1:
            // Cutting the disc at y 51 leaves a cap on top of the head and keeps the visor below
            // it in view.
            l.push_back({[](float x, float y) { return Disc{32, 50, 9.5f}.Has(x, y) && y > 51; }, look.head});
            break;
        case 2:
            l.push_back({Of(Box{17, 55, 47, 58}), look.head});
            l.push_back({Of(Box{25, 58, 39, 63}), look.head});
            break;
        case 3:
            l.push_back({[](float x, float y) { return Disc{32, 50, 11}.Has(x, y) && y > 50; }, look.head});
            break;
        case 4:
            l.push_back({Of(Box{30, 55, 34, 63}), look.head});
            break;
        case 5:
            // The inner box is cut out of the hood as a face opening; without it the disc, painted
            // last, would hide the visor.
            l.push_back({[](float x, float y) {
                             return Disc{32, 47, 12}.Has(x, y) && !Box{25, 42, 39, 51}.Has(x, y);
                         },
                         look.head});
            break;
        case 6:
            l.push_back({[](float x, float y) {
                             return Disc{32, 50, 10}.Has(x, y) && y > 51;
                         },
                         Color(0.5f, 0.06f, 0.08f)});
            l.push_back({Of(Box{18, 54, 22, 62}), look.head});
            l.push_back({Of(Box{42, 54, 46, 62}), look.head});
            break;
        case 7:
            l.push_back({Of(Box{23, 55, 41, 59}), look.head});
            // Points 4 wide start at 23, 30 and 37, so the last ends at 41, flush with the band.
            // Their top at 63 is as high as a shape can show, since the row above belongs to the
            // rim.
            for (float x : {23.f, 30.f, 37.f}) l.push_back({Of(Box{x, 59, x + 4, 63}), look.head});
            break;
        default:
            break;
    }
    return l;
}

// ---- weapons: silhouettes told apart by shape, on a tile of the weapon's colour
std::vector<Layer> WeaponLayers(const std::string& id, const Color& metal, const Color& accent) {
    // The numbers run left, bottom, right, top. Parts may overlap: the rifle's accent stock
    // reaches up to 33 over a barrel that starts at 32, and being later in the list it shows
    // there.
    auto box = [](float a, float b, float c, float d, Color col) { return Layer{Of(Box{a, b, c, d}), col}; };
    if (id == "pistol") return {box(18, 32, 44, 40, metal), box(20, 22, 27, 33, metal), box(40, 40, 44, 42, accent)};
    if (id == "dual_pistols")
        return {box(10, 36, 30, 42, metal), box(12, 28, 17, 37, metal), box(34, 24, 54, 30, metal),
                box(36, 16, 41, 25, metal)};
    if (id == "rifle")
        return {box(10, 32, 54, 37, metal), box(10, 27, 18, 33, accent), box(28, 24, 32, 32, metal),
                box(34, 37, 42, 40, accent)};
    if (id == "shotgun")
        return {box(10, 32, 50, 38, metal), box(10, 26, 20, 33, accent), box(34, 28, 46, 32, accent),
                box(50, 33, 54, 37, metal)};
    if (id == "machine_gun")
        return {box(8, 32, 56, 38, metal), box(22, 22, 30, 32, accent), box(36, 38, 40, 44, metal),
                box(44, 26, 48, 32, metal), box(52, 30, 56, 40, metal)};
    if (id == "rocket_launcher")
        return {box(8, 30, 50, 40, metal), box(50, 28, 56, 42, accent), box(20, 22, 25, 31, metal),
                box(8, 28, 12, 42, accent)};
    // The two flame discs overlap from x 48 to 52, and the paler one is listed last so that it
    // lies on top.
    if (id == "flame_thrower")
        return {box(10, 32, 40, 37, metal),
                box(14, 24, 22, 32, accent),
                {Of(Disc{46, 35, 6}), Color(1.f, 0.55f, 0.1f)},
                {Of(Disc{52, 35, 4}), Color(1.f, 0.85f, 0.2f)}};
    // Any other id gets a single bar, on the grey tile that WeaponTile returns for unknown ids.
    return {box(14, 30, 50, 38, metal)};
}

Color WeaponTile(const std::string& id) {
    static const std::map<std::string, Color> tiles = {
        {"pistol", Color(0.2f, 0.3f, 0.45f)},        {"dual_pistols", Color(0.3f, 0.22f, 0.45f)},
        {"rifle", Color(0.25f, 0.35f, 0.2f)},        {"shotgun", Color(0.45f, 0.28f, 0.15f)},
        {"machine_gun", Color(0.38f, 0.38f, 0.2f)},  {"rocket_launcher", Color(0.45f, 0.15f, 0.15f)},
        {"flame_thrower", Color(0.5f, 0.3f, 0.08f)},
    };
    auto it = tiles.find(id);
    return it != tiles.end() ? it->second : Color(0.25f, 0.25f, 0.3f);
}

}  // namespace

void RegisterItemIcons() {
    std::shared_ptr<game::Database> db = game::Database::LoadDefault();
    // Without a database nothing is registered, and a later call can still do the work.
    if (!db) return;
    for (game::DatabaseItem* item : db->Items()) {
        // The kind of item is found by its dynamic type; items that are neither skins nor weapons
        // get no icon.
        if (auto* skin = dynamic_cast<game::ItemCollection*>(item)) {
            auto look = SkinLooks().find(skin->ID());
            // For skin ids missing from the table: hat 0 adds no layer, so the head colour given
            // here never shows.
            SkinLook fallback{Color(0.25f, 0.25f, 0.3f), Color(0.8f, 0.8f, 0.8f), Color(0.8f, 0.8f, 0.8f), 0};
            Register(skin->IconName(), (look != SkinLooks().end() ? look->second : fallback).tile,
                     SkinLayers(look != SkinLooks().end() ? look->second : fallback));
        } else if (auto* weapon = dynamic_cast<game::WeaponItem*>(item)) {
            Register(weapon->Icon, WeaponTile(weapon->ID()),
                     WeaponLayers(weapon->ID(), Color(0.85f, 0.87f, 0.9f), Color(0.45f, 0.3f, 0.2f)));
        }
    }
}

}  // namespace content
