/*
 * Builds per-participant match statistics from events and a per-frame step, and turns the result
 * to and from JSON. A match start clears the rows; from then on the step finds characters,
 * attaches a listener to each one's hit points and adds up time, while the listeners credit damage
 * and kills. A hit carries no attacker, so the id from the latest bonus event is used, which needs
 * that event to be raised before the hit. Rows are keyed by character id; collecting copies them,
 * puts them in the score table's order and picks a main weapon for each.
 */
#include "game/match/MatchStatsCollector.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneQueries.h"
#include "game/ai/AICharacter.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/ItemCollection.h"
#include "game/match/RankingData.h"
#include "game/match/ScoreManager.h"
#include "game/progression/DatabaseManager.h"

namespace game {

using TopDownShooter::HitPoint;
using TopDownShooter::PlayerController;
using TopDownShooter::ShooterController;

namespace {
constexpr int kRescanFrames = 30;  // bots enter at the start; later arrivals are found within half a second
constexpr const char* kNoWeapon = "Hands";

// Biggest entry of a per-weapon map (ties: the first by name).
template <class Map>
std::string Largest(const Map& m) {
    std::string best;
    // Starting at 0 with a strict comparison, a map that is empty or holds only zeros gives "",
    // which Collect takes as the cue to try its next choice.
    double bestValue = 0;
    for (const auto& [name, value] : m)
        if (static_cast<double>(value) > bestValue) best = name, bestValue = static_cast<double>(value);
    return best;
}
}  // namespace

// Ties a notification to its victim, since the notification itself brings just an amount or a
// killer id. Its address is registered with the hit points, so it is held by unique_ptr and stays
// put when m_watches grows.
struct MatchStatsCollector::Watch {
    MatchStatsCollector* owner = nullptr;
    engine::Ref<HitPoint> health;
    engine::Ref<PlayerController> controller;
    std::string id;
    bool dead = false;
    std::map<std::string, float> firstHitBy;  // attacker id -> clock of its first hit on this character

    void Hit(int amount) { owner->OnHit(*this, amount); }
    void Die(std::string killer) { owner->OnDie(*this, killer); }
};

// The pointer reaches into participants, so it holds only until that vector changes or goes away;
// null when no row is marked as the player.
const ParticipantStats* MatchStats::player() const {
    for (const ParticipantStats& p : participants)
        if (p.isPlayer) return &p;
    return nullptr;
}

bool MatchStats::playerWon() const {
    const ParticipantStats* p = player();
    // Either condition is enough: rank 1 wins even after dying, and rank 4 wins if the player
    // survived. No player row means no win.
    return p && (p->rank == 1 || !playerDied);
}

MatchStatsCollector::MatchStatsCollector() {
    EventHandler::RegisterEvent(EVENTS::START_GAME_EVENT, this, &MatchStatsCollector::OnStartGame);
    EventHandler::RegisterEvent(EVENTS::END_GAME_EVENT, this, &MatchStatsCollector::OnEndGame);
    EventHandler::RegisterEvent(EVENTS::GET_BONUS_EVENT, this, &MatchStatsCollector::OnGetBonus);
    m_hook = engine::Runtime::Get().AddHook(engine::LoopPhase::PreLateUpdate, [this](float dt) { Step(dt); });
}

MatchStatsCollector::~MatchStatsCollector() {
    EventHandler::UnregisterEvent(EVENTS::START_GAME_EVENT, this, &MatchStatsCollector::OnStartGame);
    EventHandler::UnregisterEvent(EVENTS::END_GAME_EVENT, this, &MatchStatsCollector::OnEndGame);
    EventHandler::UnregisterEvent(EVENTS::GET_BONUS_EVENT, this, &MatchStatsCollector::OnGetBonus);
    engine::Runtime::Get().RemoveHook(m_hook);
    // The hit points can outlive this collector and hold raw Watch pointers, so they are unhooked
    // before the watches are freed. Characters already gone have an empty reference and are
    // skipped.
    for (auto& w : m_watches)
        if (HitPoint* hp = w->health.get()) {
            hp->OnHit.Remove(w.get(), &Watch::Hit);
            hp->OnDie.Remove(w.get(), &Watch::Die);
        }
}

void MatchStatsCollector::OnStartGame() {
    m_started = true;
    m_ended = false;
    m_playerDied = false;
    m_clock = 0.f;
    m_rows.clear();
    m_order.clear();
    // Zero makes the next step scan at once instead of finishing an old countdown.
    m_rescanIn = 0;
}

void MatchStatsCollector::OnEndGame() {
    // One last scan, so that a character who came in since the previous one still gets a row.
    AttachNewCharacters();
    m_ended = true;
}

void MatchStatsCollector::OnGetBonus(int, std::string playerId) { m_lastEarner = std::move(playerId); }

ParticipantStats& MatchStatsCollector::Row(const std::string& id) {
    auto [it, added] = m_rows.try_emplace(id);
    if (added) {
        it->second.id = id;
        m_order.push_back(id);
    }
    return it->second;
}

// Tells what the character holds now, so callers must ask at the moment of the hit, kill or frame
// they record. An unknown id, a missing shooter and a missing or unnamed weapon entry all give
// kNoWeapon.
std::string MatchStatsCollector::WeaponOf(const std::string& id) const {
    for (const auto& w : m_watches) {
        if (w->id != id) continue;
        PlayerController* pc = w->controller.get();
        ShooterController* shooter = pc ? pc->ShooterController.get() : nullptr;
        if (!shooter) return kNoWeapon;
        const TopDownShooter::WeaponsBullets* entry = shooter->EntryInHand();
        return entry && !entry->WeaponName.empty() ? entry->WeaponName : kNoWeapon;
    }
    return kNoWeapon;
}

void MatchStatsCollector::AttachNewCharacters() {
    for (PlayerController* pc : engine::FindObjectsOfType<PlayerController>()) {
        HitPoint* hp = pc->GetComponentInChildren<HitPoint>(true);
        if (!hp) continue;
        // Matched by hit points rather than id, so repeated scans do not add a second listener and
        // count hits twice.
        bool known =
            std::any_of(m_watches.begin(), m_watches.end(), [hp](const auto& w) { return w->health.get() == hp; });
        if (known) continue;
        auto watch = std::make_unique<Watch>();
        watch->owner = this;
        watch->health = engine::Ref<HitPoint>(hp);
        watch->controller = engine::Ref<PlayerController>(pc);
        watch->id = pc->ID();
        watch->dead = hp->IsDead();
        hp->OnHit.Add(watch.get(), &Watch::Hit);
        hp->OnDie.Add(watch.get(), &Watch::Die);
        ParticipantStats& row = Row(watch->id);
        // This component is what tells the player from the bots; the player's id is kept for
        // OnDie.
        row.isPlayer = pc->GetComponent<TopDownShooter::MovementCharacterController>() != nullptr;
        if (row.isPlayer) {
            m_playerId = watch->id;
            if (auto* db = engine::FindObjectOfType<DatabaseManager>()) row.skin = db->PlayerData().GetSkin();
        } else if (auto* character = pc->GetComponent<AICharacter>()) {
            if (ItemCollection* skin = character->CurrentSkin()) row.skin = skin->ID();
        }
        m_watches.push_back(std::move(watch));
    }
}

void MatchStatsCollector::Step(float dt) {
    if (!m_started || m_ended) return;
    // The first step after a start takes 0 to -1 and scans; the counter is then 30, so the next
    // scan comes 30 steps later. Scanning before time is added credits a newcomer with this frame.
    if (--m_rescanIn <= 0) {
        AttachNewCharacters();
        m_rescanIn = kRescanFrames;
    }
    m_clock += dt;
    for (const auto& w : m_watches) {
        if (w->dead || !w->health) continue;
        ParticipantStats& row = Row(w->id);
        row.timeAlive += dt;
        // The same dt goes to the weapon in hand, so a row's weapon seconds add up to its
        // timeAlive, rounding aside.
        row.weaponSeconds[WeaponOf(w->id)] += dt;
        // A bot's skin is chosen before its first frame: take it once it is there.
        if (row.skin.empty())
            if (auto* character = w->controller ? w->controller->GetComponent<AICharacter>() : nullptr)
                if (ItemCollection* skin = character->CurrentSkin()) row.skin = skin->ID();
    }
}

// Hits and deaths count from the start on; the blow that ends the match arrives
// after "END_GAME_EVENT" (the player's death ends it at once) and counts too.
// Nothing can be hurt once the match is over, so later ones do not arrive.
void MatchStatsCollector::OnHit(Watch& victim, int amount) {
    if (!m_started || amount <= 0) return;
    const std::string& attacker = m_lastEarner;
    // Counted before the attacker is looked at, so self-inflicted and hazard damage still show as
    // taken.
    Row(victim.id).damageTaken += static_cast<float>(amount);
    // Hazards and objects ("Object") earn nothing here: only characters are participants.
    if (attacker == victim.id || !m_rows.count(attacker)) return;
    ParticipantStats& row = Row(attacker);
    row.damageDealt += static_cast<float>(amount);
    row.weaponDamage[WeaponOf(attacker)] += static_cast<float>(amount);
    // try_emplace leaves an existing entry alone, so the time of the first hit survives later
    // ones.
    victim.firstHitBy.try_emplace(attacker, m_clock);
}

void MatchStatsCollector::OnDie(Watch& victim, const std::string& killerId) {
    // A repeated notice counts once. The flag below is set even before a match starts, when
    // nothing else is recorded.
    if (victim.dead) return;
    victim.dead = true;
    if (!m_started) return;
    Row(victim.id).deaths += 1;
    if (victim.id == m_playerId) m_playerDied = true;
    // A self-inflicted death, or one by a killer without a row, is nobody's kill.
    if (killerId.empty() || killerId == victim.id || !m_rows.count(killerId)) return;
    ParticipantStats& killer = Row(killerId);
    killer.kills += 1;
    const std::string weapon = WeaponOf(killerId);
    killer.weaponKills[weapon] += 1;
    // The killing blow's own hit notification comes after the death: count from its first hit,
    // or call it an instant kill when this was the first.
    auto first = victim.firstHitBy.find(killerId);
    // A first hit at 12.0 s and a death at 14.5 s give 2.5 s.
    float seconds = first == victim.firstHitBy.end() ? 0.f : m_clock - first->second;
    killer.timesToKill.push_back(seconds);
    killer.weaponTimesToKill[weapon].push_back(seconds);
}

MatchStats MatchStatsCollector::Collect() const {
    MatchStats stats;
    stats.playedSeconds = m_clock;
    stats.playerDied = m_playerDied;
    std::vector<std::string> ranked;
    if (auto* scores = engine::FindObjectOfType<ScoreManager>())
        for (const RankingData& r : scores->CreateRankingList()) ranked.push_back(r.name);
    // Participants the table does not list (none in a normal match) come last, as first seen.
    for (const std::string& id : m_order)
        if (std::find(ranked.begin(), ranked.end(), id) == ranked.end()) ranked.push_back(id);
    std::map<std::string, float> scoreOf;
    if (auto* scores = engine::FindObjectOfType<ScoreManager>())
        for (const RankingData& r : scores->CreateRankingList()) scoreOf[r.name] = r.score();
    // Rank is the position in the list, so the table must come sorted best first; equal scores
    // still get different ranks.
    int rank = 0;
    for (const std::string& id : ranked) {
        ++rank;
        auto it = m_rows.find(id);
        // A copy, so collecting leaves the rows as they are and can be repeated; a table entry
        // without a row gets one of defaults.
        ParticipantStats row = it != m_rows.end() ? it->second : ParticipantStats{};
        row.id = id;
        row.rank = rank;
        row.score = scoreOf.count(id) ? scoreOf[id] : 0.f;
        // Most damage decides, then longest held. Someone who dealt 80 with a rifle and 30 with a
        // pistol is listed with the rifle even if the pistol was held longer.
        row.weapon = Largest(row.weaponDamage);
        if (row.weapon.empty()) row.weapon = Largest(row.weaponSeconds);
        if (row.weapon.empty()) row.weapon = kNoWeapon;
        stats.participants.push_back(std::move(row));
    }
    return stats;
}

nlohmann::json MatchStats::ToJson() const {
    nlohmann::json rows = nlohmann::json::array();
    for (const ParticipantStats& p : participants)
        rows.push_back({{"id", p.id},
                        {"isPlayer", p.isPlayer},
                        {"weapon", p.weapon},
                        {"skin", p.skin},
                        {"rank", p.rank},
                        {"score", p.score},
                        {"kills", p.kills},
                        {"deaths", p.deaths},
                        {"timeAlive", p.timeAlive},
                        {"damageDealt", p.damageDealt},
                        {"damageTaken", p.damageTaken},
                        {"timesToKill", p.timesToKill},
                        {"weaponDamage", p.weaponDamage},
                        {"weaponKills", p.weaponKills},
                        {"weaponSeconds", p.weaponSeconds},
                        {"weaponTimesToKill", p.weaponTimesToKill}});
    return {{"matchSeconds", matchSeconds},
            {"playedSeconds", playedSeconds},
            {"playerDied", playerDied},
            {"participants", rows}};
}

// The keys must match those ToJson writes. The participants list and each row's id are required,
// and at() throws without them; other missing keys take the defaults given here, while a value of
// the wrong type throws.
MatchStats MatchStats::FromJson(const nlohmann::json& j) {
    MatchStats s;
    s.matchSeconds = j.value("matchSeconds", 0.f);
    s.playedSeconds = j.value("playedSeconds", 0.f);
    s.playerDied = j.value("playerDied", false);
    for (const nlohmann::json& r : j.at("participants")) {
        ParticipantStats p;
        p.id = r.at("id").get<std::string>();
        p.isPlayer = r.value("isPlayer", false);
        p.weapon = r.value("weapon", std::string());
        p.skin = r.value("skin", std::string());
        p.rank = r.value("rank", 0);
        p.score = r.value("score", 0.f);
        p.kills = r.value("kills", 0);
        p.deaths = r.value("deaths", 0);
        p.timeAlive = r.value("timeAlive", 0.f);
        p.damageDealt = r.value("damageDealt", 0.f);
        p.damageTaken = r.value("damageTaken", 0.f);
        p.timesToKill = r.value("timesToKill", std::vector<float>{});
        p.weaponDamage = r.value("weaponDamage", std::map<std::string, float>{});
        p.weaponKills = r.value("weaponKills", std::map<std::string, int>{});
        p.weaponSeconds = r.value("weaponSeconds", std::map<std::string, float>{});
        p.weaponTimesToKill = r.value("weaponTimesToKill", std::map<std::string, std::vector<float>>{});
        s.participants.push_back(std::move(p));
    }
    return s;
}

}  // namespace game
