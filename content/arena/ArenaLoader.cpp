/*
 * Turns an arena's JSON into an ArenaData, gathering problems as it goes instead of stopping at
 * the first bad field. LoadFile reads and parses the text while LoadJson starts from parsed JSON,
 * and both hand the root to a Builder. Its single pass runs section by section in an order that
 * matters: later sections look up names that earlier ones collected. Builder gives no verdict
 * itself. The two entry points compare the length of the problem list before and after, and return
 * null if it grew.
 */
#include "content/arena/ArenaLoader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/FileReader.h"
#include "engine/platform/SafeJson.h"
#include "game/items/JsonFieldReader.h"

namespace content {
namespace {

using json = nlohmann::json;
using engine::Vector3;
using game::ContentProblem;

using Reader = game::JsonFieldReader;

std::string Quote(const std::string& s) { return Reader::Quote(s); }
std::string KindOf(const json& v) { return Reader::KindOf(v); }

// The match is exact, so "top" is refused. SideNamed in CameraZones.cpp takes any name but Top,
// Bottom and Left for Right, so a misspelt side has to be caught here. A new side needs a change
// in both places.
bool IsSide(const std::string& side) { return side == "Top" || side == "Bottom" || side == "Left" || side == "Right"; }

// One Builder serves one Build: m_names fills up during the pass and is not cleared, so names from
// a first arena would still count in a second.
class Builder {
public:
    Builder(const ArenaLoader::TemplateExists& templates, std::vector<ContentProblem>& problems)
        : m_templates(templates), m_problems(problems) {}

    // Returns an arena even when the root is no object or fields failed, so LoadFile can look at
    // arena->name without a null check. Whether the result is usable shows only in the problem
    // list.
    std::shared_ptr<ArenaData> Build(const json& root) {
        auto arena = std::make_shared<ArenaData>();
        if (!root.is_object()) {
            m_problems.push_back({"", "the arena must be an object, not " + KindOf(root)});
            return arena;
        }
        ArenaData& a = *arena;
        Reader top(root, "", m_problems);
        top.String("name", a.name);
        top.Object("floor", true, [&](Reader& r) { r.Vec3("size", a.floorSize); });
        top.Objects("walls", true, [&](Reader& r) {
            ArenaData::Wall w;
            r.String("name", w.name);
            r.Vec3("position", w.position);
            r.Vec3("scale", w.scale);
            // Walls and blocks share m_names, so a wall and a block may not both be called
            // "Tower". The occluders list names either kind by bare name and could not tell them
            // apart.
            r.Unique(m_names, "name", w.name);
            a.walls.push_back(w);
        });
        // A set of its own, apart from m_names: a material may bear the same name as a wall or
        // block.
        std::set<std::string> materialNames;
        top.Objects("materials", true, [&](Reader& r) {
            ArenaData::Material m;
            r.String("name", m.name);
            r.Rgb("color", m.color);
            r.Unique(materialNames, "name", m.name);
            a.materials.push_back(m);
        });
        // Has to follow the materials, since each block's material name is looked up in
        // a.materials as filled so far. Read the other way round, no name would be found.
        top.Objects("blocks", true, [&](Reader& r) {
            ArenaData::Block b;
            r.String("name", b.name);
            r.Vec3("at", b.at);
            r.Vec3("size", b.size);
            std::string material;
            // The block keeps the material's index, not its name: with materials "brick" and
            // "glass", "glass" becomes 1. The -1 set first marks a name that was not found. When
            // the field itself can't be read the search is skipped, so no second problem is added
            // for it.
            if (r.String("material", material)) {
                b.material = -1;
                for (size_t i = 0; i < a.materials.size(); ++i)
                    if (a.materials[i].name == material) b.material = static_cast<int>(i);
                if (b.material < 0) r.Problem("material", "no material named " + Quote(material));
            }
            r.Unique(m_names, "name", b.name);
            a.blocks.push_back(b);
        });
        top.Object("parking", true, [&](Reader& r) {
            r.Vec3("start", a.parking.start);
            r.Vec3("end", a.parking.end);
            r.Float("minGap", a.parking.minGap);
            r.Float("maxGap", a.parking.maxGap);
        });
        // Comes before ReadCameras, which checks the zone names stored by these entries.
        ReadEntries(top, a);
        top.Int("bots", a.bots, 0);
        // Read by hand because the items are bare vectors rather than objects. An empty list is a
        // problem here, whereas ReadPlaces accepts one.
        if (const json* places = top.Get("botPlaces", true)) {
            if (!places->is_array() || places->empty())
                m_problems.push_back({"/botPlaces", "must be a list of at least one place"});
            else
                for (size_t i = 0; i < places->size(); ++i) {
                    Vector3 at;
                    // The path uses the index in the file, not in a.botPlaces, which skips
                    // unreadable places. If the second of three places is bad, the problem says
                    // /botPlaces/1 and the third is still read.
                    if (Reader::Vec3Of((*places)[i], "/botPlaces/" + std::to_string(i), at, m_problems))
                        a.botPlaces.push_back(at);
                }
        }
        top.Object("botRamp", true, [&](Reader& r) {
            r.Int("huntersAtStart", a.botRamp.huntersAtStart, 0);
            r.Float("secondsPerExtraHunter", a.botRamp.secondsPerExtraHunter);
            r.Float("rampSeconds", a.botRamp.rampSeconds);
        });
        ReadPlaced(top, "pickups", a.pickups, false);
        ReadPlaced(top, "props", a.props, true);
        // Needs the walls, blocks and player entries already read: it checks the occluders against
        // m_names and the entries against the zones.
        ReadCameras(top, a);
        ReadPieces(top, a.pieces);
        // Stays last, after every section has been read from top; a new section belongs above this
        // call.
        top.ReportUnknown();
        return arena;
    }

private:
    // Reads a list of bare vectors into out. A null from Get ends the method with out untouched,
    // and an empty list passes without a problem. A bad element is left out while the rest are
    // still checked, so one load can report several.
    void ReadPlaces(Reader& r, const char* key, std::vector<Vector3>& out) {
        const json* list = r.Get(key, true);
        if (!list) return;
        if (!list->is_array()) {
            m_problems.push_back({r.PathOf(key), "must be a list of places, not " + KindOf(*list)});
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            Vector3 at;
            if (Reader::Vec3Of((*list)[i], r.PathOf(key) + "/" + std::to_string(i), at, m_problems)) out.push_back(at);
        }
    }

    // The parameter figure is the JSON key whose number lands in Volume::figure: "speed" for mud,
    // "force" for jump pads. SkillZones.cpp reads the same member back as ZoneSpeed or JumpForze,
    // so its meaning depends on the list it sits in. With nullptr nothing is read and the member
    // keeps its default.
    void ReadVolumes(Reader& r, const char* key, std::vector<ArenaData::Volume>& out, const char* figure) {
        r.Objects(key, true, [&](Reader& v) {
            ArenaData::Volume volume;
            v.Vec3("at", volume.at);
            v.Vec3("size", volume.size);
            if (figure) v.Float(figure, volume.figure);
            out.push_back(volume);
        });
    }

    void ReadPieces(Reader& top, ArenaData::Pieces& p) {
        top.Object("movementPieces", true, [&](Reader& r) {
            ReadVolumes(r, "gliderShrines", p.gliderShrines, nullptr);
            ReadVolumes(r, "skillDrains", p.skillDrains, nullptr);
            ReadVolumes(r, "skillFountains", p.skillFountains, nullptr);
            ReadVolumes(r, "mud", p.mud, "speed");
            r.Float("canFuel", p.canFuel);
            ReadPlaces(r, "fuelCans", p.fuelCans);
            r.Float("invertSeconds", p.invertSeconds);
            ReadPlaces(r, "invertOrbs", p.invertOrbs);
            ReadPlaces(r, "sprintBolts", p.sprintBolts);
            ReadVolumes(r, "jumpPads", p.jumpPads, "force");
            r.Objects("teleporters", true, [&](Reader& g) {
                ArenaData::Gate gate;
                g.String("name", gate.name);
                g.Vec3("at", gate.at);
                g.Vec3("exit", gate.exit);
                p.teleporters.push_back(gate);
            });
            r.Objects("platforms", true, [&](Reader& g) {
                ArenaData::Platform platform;
                g.String("name", platform.name);
                g.Vec3("at", platform.at);
                g.Vec3("velocity", platform.velocity);
                g.Float("halfPeriod", platform.halfPeriod);
                p.platforms.push_back(platform);
            });
        });
    }

    // Stores each entry's zone name unchecked, because the zones are not read yet; ReadCameras
    // checks it later. The test for level 0 runs only if the key is present, so an absent list is
    // not also blamed for lacking that level.
    void ReadEntries(Reader& top, ArenaData& a) {
        std::set<int> levels;
        top.Objects("playerEntries", true, [&](Reader& r) {
            ArenaData::PlayerEntry e;
            // insert().second is false when the level was already in the set: with levels 0, 5, 5
            // the third entry is reported. A level that can't be read never reaches the set, so it
            // can't count as a duplicate.
            if (r.Int("level", e.level, 0) && !levels.insert(e.level).second)
                r.Problem("level", "level " + std::to_string(e.level) + " has an entry already");
            r.Vec3("at", e.at);
            r.Float("yaw", e.yaw);
            r.String("zone", e.zone);
            if (r.String("side", e.side) && !IsSide(e.side))
                r.Problem("side", "must be Top, Bottom, Left or Right, not " + Quote(e.side));
            a.playerEntries.push_back(e);
        });
        // A new account has level 0: without an entry there the player never enters.
        if (top.Raw().contains("playerEntries") && !levels.count(0))
            m_problems.push_back({"/playerEntries", "no entry for account level 0"});
    }

    void ReadPlaced(Reader& top, const char* key, std::vector<ArenaData::Placed>& out, bool turned) {
        top.Objects(key, true, [&](Reader& r) {
            ArenaData::Placed p;
            // The order of the tests matters. An empty std::function throws when called, so
            // m_templates is tested first, and a caller without a template registry can pass an
            // empty one to skip the check.
            if (r.String("kind", p.kind) && m_templates && !m_templates(p.kind))
                r.Problem("kind", "no prefab named " + Quote(p.kind));
            r.Vec3("at", p.at);
            // Only props are read with a yaw, and they may omit it, keeping the default in Placed.
            if (turned) r.OptionalFloat("yaw", p.yaw);
            out.push_back(p);
        });
    }

    // The cameras set grows in file order, just as BuildCameraZones creates the cameras. That
    // function fetches them with cameras.at(), which throws on an unknown name, so the check here
    // must follow the same order as the building there.
    void ReadCameras(Reader& top, ArenaData& a) {
        // Both sets span the whole arena: a face in the second zone may use a camera made in the
        // first.
        std::set<std::string> cameras, zones;
        top.Object("cameraZones", true, [&](Reader& cz) {
            cz.Float("lerpSeconds", a.cameraLerpSeconds);
            cz.Float("lookAhead", a.cameraLookAhead);
            cz.Objects("zones", true, [&](Reader& r) {
                ArenaData::Zone z;
                r.String("name", z.name);
                r.String("type", z.type);
                r.Vec3("min", z.min);
                r.Vec3("max", z.max);
                r.Unique(zones, "name", z.name);
                // The rail is read before the faces so that a face of the same zone can name the
                // rail's camera. BuildCameraZones also makes the rail camera first.
                z.hasRail = r.Object("rail", false, [&](Reader& rr) {
                    rr.String("name", z.rail.name);
                    rr.String("anchor", z.rail.anchor);
                    rr.String("camera", z.rail.camera);
                    rr.Vec3("at", z.rail.at);
                    rr.Vec3("end", z.rail.end);
                    rr.Vec3("offset", z.rail.offset);
                    rr.Float("height", z.rail.height);
                    rr.Float("damping", z.rail.damping);
                    rr.Unique(cameras, "camera", z.rail.camera);
                });
                r.Objects("faces", true, [&](Reader& fr) {
                    ArenaData::Face f;
                    if (fr.String("side", f.side) && !IsSide(f.side))
                        fr.Problem("side", "must be Top, Bottom, Left or Right, not " + Quote(f.side));
                    // The field takes two forms: a string refers to a camera that exists by then,
                    // an object describes a new one. If face 1 makes "North", face 2 may say
                    // "North"; in the opposite order the string is reported.
                    const json* camera = fr.Get("camera", true);
                    if (camera && camera->is_string()) {
                        f.camera = camera->get<std::string>();
                        if (!cameras.count(f.camera))
                            fr.Problem("camera", "no camera named " + Quote(f.camera) + " before it");
                    } else if (camera && camera->is_object()) {
                        f.makesCamera = true;
                        fr.Object("camera", true, [&](Reader& c) {
                            c.String("name", f.follow.name);
                            c.Vec3("offset", f.follow.offset);
                            c.Float("yaw", f.follow.yaw);
                        });
                        // Either form ends with the camera's name in f.camera, so BuildCameraZones
                        // looks up one field and uses makesCamera only to decide whether to create
                        // it first.
                        f.camera = f.follow.name;
                        // Registered after its own fields are read, since the name comes from
                        // them. The key "camera/name" points into the nested object because fr
                        // stands at the face.
                        fr.Unique(cameras, "camera/name", f.camera);
                    } else if (camera) {
                        fr.Problem("camera", "must be a camera's name or a new camera, not " + KindOf(*camera));
                    }
                    z.faces.push_back(f);
                });
                a.cameraZones.push_back(z);
            });
        });
        // Waits until all zones are read, so an entry may name any of them whatever their order.
        for (size_t i = 0; i < a.playerEntries.size(); ++i)
            if (!a.playerEntries[i].zone.empty() && !zones.count(a.playerEntries[i].zone))
                m_problems.push_back({"/playerEntries/" + std::to_string(i) + "/zone",
                                      "no camera zone named " + Quote(a.playerEntries[i].zone)});
        if (const json* list = top.Get("occluders", true)) {
            if (!list->is_array()) m_problems.push_back({"/occluders", "must be a list of names"});
            else
                for (size_t i = 0; i < list->size(); ++i) {
                    // Only names that match a wall or block are kept. The path is built from the
                    // index in the file, so it stays right when earlier items were rejected.
                    const std::string path = "/occluders/" + std::to_string(i);
                    if (!(*list)[i].is_string())
                        m_problems.push_back({path, "must be a name, not " + KindOf((*list)[i])});
                    else if (!m_names.count((*list)[i].get<std::string>()))
                        m_problems.push_back({path, "no wall or block named " + Quote((*list)[i].get<std::string>())});
                    else a.occluders.push_back((*list)[i].get<std::string>());
                }
        }
    }

    // References, not copies: the caller's function and list must outlive the Builder. Both entry
    // points use a temporary Builder that is gone once Build returns.
    const ArenaLoader::TemplateExists& m_templates;
    std::vector<ContentProblem>& m_problems;
    std::set<std::string> m_names;  // walls and blocks
};

}  // namespace

// Does not compare the arena's name with a folder, having no path to compare; only LoadFile does
// that.
std::shared_ptr<ArenaData> ArenaLoader::LoadJson(const nlohmann::json& root, const TemplateExists& templates,
                                                 std::vector<ContentProblem>& problems) {
    // The caller's list may already hold problems from other files. With 2 entries before and 2
    // after, the arena is returned; with 3 after, the result is null.
    const size_t before = problems.size();
    auto arena = Builder(templates, problems).Build(root);
    return problems.size() == before ? arena : nullptr;
}

// A file that can't be read or parsed ends the load with a single problem at the empty path, since
// there is nothing further to check. From Build on, problems add up and the verdict comes at the
// end.
std::shared_ptr<ArenaData> ArenaLoader::LoadFile(const std::filesystem::path& file, const TemplateExists& templates,
                                                 std::vector<ContentProblem>& problems) {
    std::string text, why;
    if (!engine::FileReader::ReadAll(file, engine::FileReader::kContentLimit, text, &why)) {
        problems.push_back({"", "cannot read the file: " + why});
        return nullptr;
    }
    json root;
    if (!engine::SafeJson::Parse(text, root, &why)) {
        // rfind with position 0 tests only the start of the text. A reason such as "it is too
        // long" loses its first 6 characters and becomes "too long"; others stay as they are.
        problems.push_back({"", why.rfind("it is ", 0) == 0 ? why.substr(6) : why});
        return nullptr;
    }
    // Counted before Build so that the name check below weighs in the verdict too. Build is called
    // directly rather than through LoadJson, whose null on any problem would leave no name to
    // compare.
    const size_t before = problems.size();
    auto arena = Builder(templates, problems).Build(root);
    // The game finds an arena by its folder: a file naming another arena is a copy not yet renamed.
    const std::string folder = file.parent_path().filename().string();
    // For city/arena.json the folder is "city". A bare file name has no parent folder, so there is
    // nothing to compare and the check is skipped; the same goes for an arena without a name.
    if (!arena->name.empty() && !folder.empty() && arena->name != folder)
        problems.push_back({"/name", "is " + Quote(arena->name) + ", but the arena's folder is " + Quote(folder)});
    return problems.size() == before ? arena : nullptr;
}

}  // namespace content
