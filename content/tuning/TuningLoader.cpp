/*
 * Reads each tuning file through one shared path and gathers problems instead of stopping at the
 * first bad field. A public loader passes its reader function to LoadWith, which reads the text,
 * parses it, demands an object at the root and lets the reader pull fields out through a
 * JsonFieldReader that shares the problem list. Readers return nothing: a load has failed when
 * that list has grown. LoadFolder runs the three loaders over one fresh TuningData, so each fills
 * its own part of the same object.
 */
#include "content/tuning/TuningLoader.h"

#include <nlohmann/json.hpp>
#include <set>

#include "game/items/JsonFieldReader.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/SafeJson.h"
#include "game/items/AmmunitionKind.h"

namespace content {
namespace {

using json = nlohmann::json;
using game::ContentProblem;
using R = game::JsonFieldReader;

// A template the figures name must be registered: a wrong name would leave
// a prop without debris or a pick-up without its effect, and say nothing.
void Resolve(R& r, const char* key, const std::string& name, const TuningLoader::TemplateExists& templates) {
    // An empty name means no template and passes. An empty templates function turns the check off;
    // it has to be tested before the call, because calling an empty std::function throws.
    if (!name.empty() && templates && !templates(name)) r.Problem(key, "no prefab named " + R::Quote(name));
}

// Replaces the prop list rather than adding to it, so loading twice into the same object does not
// double the props. The fence figures come from the same file.
void ReadProps(R& top, const TuningLoader::TemplateExists& templates, TuningData& d) {
    // Lives outside the lambda so that it spans the whole array: a name is compared with those of
    // all earlier entries, not just with its own.
    std::set<std::string> names;
    d.props.clear();
    top.Objects("props", true, [&](R& r) {
        TuningData::Prop p;
        r.String("name", p.name);
        r.Unique(names, "name", p.name);
        std::string shape;
        if (r.String("shape", shape)) {
            // A wrong shape is reported but reading goes on, so the remaining fields of the entry
            // are still checked in the same run; the prop then counts as not a cylinder.
            if (shape != "cube" && shape != "cylinder")
                r.Problem("shape", "must be cube or cylinder, not " + R::Quote(shape));
            p.cylinder = shape == "cylinder";
        }
        r.Vec3("size", p.size);
        r.Rgb("color", p.color);
        r.Float("health", p.health, 1);
        r.Int("bonus", p.bonus, 0);
        // Checked here rather than through Resolve because the problem must point at one element:
        // a bad third name is reported under "debris/2".
        if (r.Names("debris", p.debris))
            for (size_t i = 0; i < p.debris.size(); ++i)
                if (templates && !templates(p.debris[i]))
                    r.Problem("debris/" + std::to_string(i), "no prefab named " + R::Quote(p.debris[i]));
        r.Float("debrisForce", p.debrisForce, 0);
        // The entry is kept even when one of its fields had a problem, so the list is only fit for
        // use when the load returned true.
        d.props.push_back(p);
    });
    top.Object("fence", true, [&](R& r) { r.Float("health", d.fenceHealth, 1); });
}

// Fills the ammunition list from empty, then the weapon drop and the spin speed, which are single
// values written straight into the data.
void ReadPickups(R& top, const TuningLoader::TemplateExists& templates, TuningData& d) {
    std::set<std::string> names, pockets;
    d.ammunition.clear();
    top.Objects("ammunition", true, [&](R& r) {
        TuningData::Ammunition a;
        r.String("name", a.name);
        r.Unique(names, "name", a.name);
        std::string pocket;
        if (r.String("pocket", pocket)) {
            // The file speaks of pockets while the data keeps a bullet id, so the word is mapped
            // through AmmunitionKind here. An unknown word leaves the id at its initial value and
            // is reported.
            if (pocket == "light") a.bulletId = game::BulletIdOf(game::AmmunitionKind::Light);
            else if (pocket == "heavy") a.bulletId = game::BulletIdOf(game::AmmunitionKind::Heavy);
            else r.Problem("pocket", "must be light or heavy, not " + R::Quote(pocket));
        }
        r.Int("rounds", a.rounds, 1);
        r.Rgb("color", a.color);
        d.ammunition.push_back(a);
    });
    top.Object("weaponDrop", true, [&](R& r) {
        r.Int("rounds", d.dropRounds, 0);
        // The name is looked up only if the field could be read, so one bad field does not give
        // two problems.
        if (r.String("takenEffect", d.dropTakenEffect)) Resolve(r, "takenEffect", d.dropTakenEffect, templates);
    });
    top.Float("spinDegreesPerSecond", d.spinDegreesPerSecond, 0);
}

// Per kind of target, in the order of game::BattleType.
void ReadSpans(R& r, const char* key, TuningData::Span (&spans)[3]) {
    // The array is taken by reference with its size, so passing one that does not have exactly
    // three spans fails to compile.
    r.Object(key, true, [&](R& s) {
        // The position of a word is its index in spans: "player" fills spans[2]. Reordering the
        // words would hand one kind's times to another without any error.
        const char* kinds[] = {"none", "obstacle", "player"};
        for (int i = 0; i < 3; ++i) s.Span(kinds[i], spans[i].shortest, spans[i].longest);
    });
}

// Writes straight into the player and bot already in the data; there are no lists here, so nothing
// is cleared first.
void ReadCharacters(R& top, const TuningLoader::TemplateExists& templates, TuningData& d) {
    top.Object("player", true, [&](R& r) {
        TuningData::Player& p = d.player;
        r.Float("aimingSpeedFactor", p.aimingSpeedFactor, 0);
        r.Float("jumpHeight", p.jumpHeight, 0);
        r.Float("dashForce", p.dashForce, 0);
        r.Float("dashCooldown", p.dashCooldown, 0);
        r.Float("gravity", p.gravity, 0);
        r.Float("maxFallSpeed", p.maxFallSpeed, 0);
        r.Float("slowFallSpeed", p.slowFallSpeed, 0);
        r.Float("slowFallForwardSpeed", p.slowFallForwardSpeed, 0);
        r.Float("jetpackMaxFuel", p.jetpackMaxFuel, 0);
        r.Float("jetpackFuel", p.jetpackFuel, 0);
        r.Float("jetpackForce", p.jetpackForce, 0);
        r.Float("fuelPerSecond", p.fuelPerSecond, 0);
        r.Vec3("drag", p.drag);
        r.Int("lightRounds", p.lightRounds, 0);
        r.Int("heavyRounds", p.heavyRounds, 0);
    });
    top.Object("bot", true, [&](R& r) {
        TuningData::Bot& b = d.bot;
        r.Float("speed", b.speed, 0);
        r.Float("acceleration", b.acceleration, 0);
        r.Float("turnDegreesPerSecond", b.turnDegreesPerSecond, 0);
        r.Float("stoppingDistance", b.stoppingDistance, 0);
        r.Float("health", b.health, 1);
        r.Float("closestToTarget", b.closestToTarget, 0);
        r.Float("farthestFromTarget", b.farthestFromTarget, 0);
        r.Float("followPlayerDistance", b.followPlayerDistance, 0);
        r.Float("walkRadius", b.walkRadius, 0);
        // Each call reads an object with one span per kind of target, so a bot has three idle
        // spans and three action spans.
        ReadSpans(r, "idleSeconds", b.idleSeconds);
        ReadSpans(r, "actionSeconds", b.actionSeconds);
        r.Int("lightRounds", b.lightRounds, 0);
        r.Int("heavyRounds", b.heavyRounds, 0);
        if (r.String("deathEffect", b.deathEffect)) Resolve(r, "deathEffect", b.deathEffect, templates);
    });
}

using Read = void (*)(R&, const TuningLoader::TemplateExists&, TuningData&);

// The steps before the reader each add one problem and return, since nothing after them can work
// without text, a parsed tree and an object at the root. Past that point all field problems are
// collected in a single run.
bool LoadWith(Read read, const std::filesystem::path& file, const TuningLoader::TemplateExists& templates,
              TuningData& into, std::vector<ContentProblem>& problems) {
    std::string text, why;
    if (!engine::FileReader::ReadAll(file, engine::FileReader::kContentLimit, text, &why)) {
        // The path is empty because the problem concerns the file as a whole and not one field.
        problems.push_back({"", "cannot read the file: " + why});
        return false;
    }
    json root;
    if (!engine::SafeJson::Parse(text, root, &why)) {
        // Drops a leading "it is " from the parser's reason, so "it is too long" would become "too
        // long". Searching backwards from position 0 can match only at the very start, which makes
        // this a prefix test.
        problems.push_back({"", why.rfind("it is ", 0) == 0 ? why.substr(6) : why});
        return false;
    }
    if (!root.is_object()) {
        problems.push_back({"", "the file must be an object, not " + R::KindOf(root)});
        return false;
    }
    // The caller's list may already hold problems from elsewhere, so success is measured by
    // growth: 3 before and 3 after is a success, 3 before and 5 after a failure.
    const size_t before = problems.size();
    R top(root, "", problems);
    read(top, templates, into);
    // Has to follow the reader and precede the comparison below, so that whatever it adds to the
    // list makes the load fail too.
    top.ReportUnknown();
    return problems.size() == before;
}

}  // namespace

// The reader writes as it goes, so after a false return `into` may hold a mix of old and new
// figures. A caller that must keep its old figures loads into a separate object, as LoadFolder
// does.
bool TuningLoader::LoadProps(const std::filesystem::path& file, const TemplateExists& templates, TuningData& into,
                             std::vector<ContentProblem>& problems) {
    return LoadWith(ReadProps, file, templates, into, problems);
}

bool TuningLoader::LoadCharacters(const std::filesystem::path& file, const TemplateExists& templates, TuningData& into,
                                  std::vector<ContentProblem>& problems) {
    return LoadWith(ReadCharacters, file, templates, into, problems);
}

bool TuningLoader::LoadPickups(const std::filesystem::path& file, const TemplateExists& templates, TuningData& into,
                               std::vector<ContentProblem>& problems) {
    return LoadWith(ReadPickups, file, templates, into, problems);
}

std::shared_ptr<TuningData> TuningLoader::LoadFolder(const std::filesystem::path& folder,
                                                     const TemplateExists& templates,
                                                     std::vector<FileProblem>& problems) {
    auto data = std::make_shared<TuningData>();
    bool ok = true;
    // The three loaders share one signature, so a further file needs only a loader of that form
    // and a row here.
    const std::pair<const char*, decltype(&LoadProps)> files[] = {
        {kPropsFile, LoadProps}, {kPickupsFile, LoadPickups}, {kCharactersFile, LoadCharacters}};
    for (const auto& [name, load] : files) {
        // A fresh list for each file, so that every problem in it can be tied to that file's path
        // below.
        std::vector<ContentProblem> found;
        // The load stands to the left of && on purpose: with `ok && load(...)` the first failing
        // file would keep the later ones from being read, and their problems would go unreported.
        ok = load(folder / name, templates, *data, found) && ok;
        for (auto& p : found) problems.push_back({folder / name, std::move(p)});
    }
    return ok ? data : nullptr;
}

}  // namespace content
