#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

// What one participant of a match did: the figures a balance study reads.
struct ParticipantStats {
    std::string id;
    bool isPlayer = false;
    std::string weapon;  // the weapon that dealt most of its damage (else the one in hand)
    std::string skin;
    int rank = 0;  // 1-based place in the end-of-match ranking
    float score = 0.f;
    int kills = 0;
    int deaths = 0;
    float timeAlive = 0.f;  // seconds from the match start to its death or the end
    float damageDealt = 0.f;
    float damageTaken = 0.f;
    std::vector<float> timesToKill;             // per kill: seconds from its first hit on the victim
    std::map<std::string, float> weaponDamage;  // damage dealt per weapon
    std::map<std::string, int> weaponKills;
    std::map<std::string, float> weaponSeconds;  // seconds each weapon was in hand while alive
    std::map<std::string, std::vector<float>> weaponTimesToKill;
};

// One match's figures, ranked as the end-of-match table ranks them.
struct MatchStats {
    float matchSeconds = 0.f;   // the length the match was set to
    float playedSeconds = 0.f;  // how long it ran
    bool playerDied = false;
    std::vector<ParticipantStats> participants;  // in ranking order

    const ParticipantStats* player() const;
    // The player won: ranked first, or still alive when the time ran out.
    bool playerWon() const;

    nlohmann::json ToJson() const;
    static MatchStats FromJson(const nlohmann::json& j);
};

// Counts a match's kills, deaths, damage and time alive by listening: the
// bus for who earned a hit ("GET_BONUS_EVENT" comes right before the
// victim's own hit notification) and every character's health for the hit
// and the death. Nothing in the combat code knows about it. Create it before
// the match starts; it hooks itself into the loop and follows new characters.
class MatchStatsCollector {
public:
    MatchStatsCollector();
    ~MatchStatsCollector();
    MatchStatsCollector(const MatchStatsCollector&) = delete;
    MatchStatsCollector& operator=(const MatchStatsCollector&) = delete;

    // The figures so far, ranked with the score table of the scene.
    MatchStats Collect() const;

    struct Watch;  // one watched character

    // Bus handlers.
    void OnStartGame();
    void OnEndGame();
    void OnGetBonus(int bonus, std::string playerId);

private:
    void Step(float dt);
    void AttachNewCharacters();
    ParticipantStats& Row(const std::string& id);
    void OnHit(Watch& victim, int amount);
    void OnDie(Watch& victim, const std::string& killerId);
    std::string WeaponOf(const std::string& id) const;

    std::vector<std::unique_ptr<Watch>> m_watches;
    std::map<std::string, ParticipantStats> m_rows;
    std::vector<std::string> m_order;  // ids in the order first seen
    std::string m_lastEarner;          // the id of the last "GET_BONUS_EVENT"
    bool m_started = false;
    bool m_ended = false;
    bool m_playerDied = false;
    float m_clock = 0.f;  // seconds since the match start
    int m_rescanIn = 0;   // frames until the next look for new characters
    int m_hook = -1;
    std::string m_playerId;
};

}  // namespace game
