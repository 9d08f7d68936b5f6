/*
 * Turns the matches of a batch into CSV tables, a JSON summary and four plots. Write sorts the
 * matches by seed and walks them once, feeding the rows of matches.csv, the player's totals and
 * the two tally maps; the files are then made from those. It stops at the first file that fails,
 * leaving the earlier ones in place. The maps keep their keys sorted, so the order of rows and
 * bars does not depend on the order in which matches ended.
 */
#include "app/BatchReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/BarChart.h"
#include "engine/platform/FileWriter.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One participant's side in the weapon and skin tables.
const char* Side(const game::ParticipantStats& p) { return p.isPlayer ? "player" : "bots"; }

// The participant won its match: the player by ranking first or outliving
// the timer, a bot by ranking first.
bool Won(const game::ParticipantStats& p, const game::MatchStats& m) {
    return p.isPlayer ? m.playerWon() : p.rank == 1;
}

// Rounds to a fixed number of decimals: 0.3756 with 3 decimals gives 0.376.
std::string Fixed(double v, int decimals = 2) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string Field(const std::string& s) {
    // Ordinary names pass through unchanged. Otherwise the text is wrapped in quotes and inner
    // quotes are doubled, so a"b becomes "a""b".
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// One row of the weapon or skin table. In the weapon table entries and wins go only to a
// participant's main weapon, while kills, damage and seconds go to whichever weapon they were
// recorded for, so a row may show damage with 0 matches.
struct Tally {
    int entries = 0;  // participant-matches
    int wins = 0;
    int kills = 0;
    double damage = 0;
    double seconds = 0;
    std::vector<float> timesToKill;
    // Returns 0 when no kill was timed. The table shows that 0, while the plot leaves the weapon
    // out.
    double MeanTimeToKill() const {
        if (timesToKill.empty()) return 0;
        double sum = 0;
        for (float t : timesToKill) sum += t;
        return sum / static_cast<double>(timesToKill.size());
    }
    // 1200 damage in 60 seconds gives 20; a weapon without any seconds gives 0 instead of a
    // division by zero.
    double Dps() const { return seconds > 0 ? damage / seconds : 0; }
    // A share from 0 to 1, so 3 wins in 8 entries give 0.375.
    double WinRate() const { return entries ? static_cast<double>(wins) / entries : 0; }
};

bool WriteFile(const fs::path& file, const std::string& text, std::string* error) {
    return engine::FileWriter::WriteAll(file, text, engine::FileWriter::Access::UserDefault, error);
}

// The key is the heading of the first column. Rows are sorted by name and then by side, with bots
// before player. The side needs no quoting because Side() returns one of two fixed words.
std::string TallyCsv(const char* key, const std::map<std::pair<std::string, std::string>, Tally>& rows) {
    std::ostringstream csv;
    csv << key << ",side,matches,wins,win_rate,kills,time_to_kill,damage,seconds_held,damage_per_second\n";
    for (const auto& [id, t] : rows)
        csv << Field(id.first) << ',' << id.second << ',' << t.entries << ',' << t.wins << ',' << Fixed(t.WinRate(), 3)
            << ',' << t.kills << ',' << Fixed(t.MeanTimeToKill()) << ',' << Fixed(t.damage, 0) << ','
            << Fixed(t.seconds, 1) << ',' << Fixed(t.Dps()) << '\n';
    return csv.str();
}

using Tallies = std::map<std::pair<std::string, std::string>, Tally>;  // by (weapon or skin, side)

// The player's figures summed over the matches, for the summary and the plots.
struct PlayerTotals {
    // Ordered by rank, so the last key is the worst rank seen; WriteRankPlot relies on this.
    std::map<int, int> rankCounts;
    std::vector<double> timesAlive;
    double sumAlive = 0, sumKills = 0, sumDeaths = 0, sumRank = 0, sumDealt = 0, sumTaken = 0;
    int wins = 0, survived = 0;

    // p must be the player's own entry of the same stats. The bools add 1 or 0.
    void Add(const game::MatchStats& stats, const game::ParticipantStats& p) {
        wins += stats.playerWon(), survived += !stats.playerDied;
        sumAlive += p.timeAlive, sumKills += p.kills, sumDeaths += p.deaths, sumRank += p.rank;
        sumDealt += p.damageDealt, sumTaken += p.damageTaken;
        rankCounts[p.rank] += 1;
        timesAlive.push_back(p.timeAlive);
    }
};

// The 17 columns must stay in the same order as the values in WriteMatchRow; a new column has to
// be added in both places.
constexpr char kMatchesHeader[] =
    "seed,arena,bots,skill,rank,score,won,survived,kills,deaths,time_alive,damage_dealt,damage_taken,weapon,skin,"
    "played_seconds,wall_seconds\n";

// One row of matches.csv: the player's figures in one match.
void WriteMatchRow(std::ostringstream& csv, const BatchReport::Match& m, const game::ParticipantStats& p) {
    csv << m.seed << ',' << Field(m.arena) << ',' << m.bots << ',' << m.skill << ',' << p.rank << ','
        << Fixed(p.score, 0) << ',' << (m.stats.playerWon() ? 1 : 0) << ',' << (m.stats.playerDied ? 0 : 1) << ','
        << p.kills << ',' << p.deaths << ',' << Fixed(p.timeAlive) << ',' << Fixed(p.damageDealt, 0) << ','
        << Fixed(p.damageTaken, 0) << ',' << Field(p.weapon) << ',' << Field(p.skin) << ','
        << Fixed(m.stats.playedSeconds) << ',' << Fixed(m.wallSeconds, 3) << '\n';
}

// Every participant of a match feeds the weapon and skin tables.
void TallyParticipants(const game::MatchStats& stats, Tallies& weapons, Tallies& skins) {
    for (const game::ParticipantStats& q : stats.participants) {
        const bool qWon = Won(q, stats);
        // The map creates an empty tally at the first use of a weapon, so one that was held but
        // never hit anything still gets a row.
        for (const auto& [weapon, seconds] : q.weaponSeconds) {
            Tally& t = weapons[{weapon, Side(q)}];
            t.seconds += seconds;
        }
        for (const auto& [weapon, damage] : q.weaponDamage) weapons[{weapon, Side(q)}].damage += damage;
        for (const auto& [weapon, kills] : q.weaponKills) weapons[{weapon, Side(q)}].kills += kills;
        for (const auto& [weapon, times] : q.weaponTimesToKill) {
            auto& list = weapons[{weapon, Side(q)}].timesToKill;
            list.insert(list.end(), times.begin(), times.end());
        }
        // Counted once per participant, whatever the number of weapons used. A bot with 40 seconds
        // on one weapon and 20 on another adds seconds to both rows, but a match only to the row
        // named by q.weapon.
        Tally& main = weapons[{q.weapon, Side(q)}];
        main.entries += 1, main.wins += qWon;
        const std::string skin = q.skin.empty() ? "none" : q.skin;
        Tally& s = skins[{skin, Side(q)}];
        // A skin is credited with the participant's whole match, so the seconds_held column of the
        // skin table holds the time alive.
        s.entries += 1, s.wins += qWon, s.kills += q.kills, s.damage += q.damageDealt, s.seconds += q.timeAlive;
        s.timesToKill.insert(s.timesToKill.end(), q.timesToKill.begin(), q.timesToKill.end());
    }
}

// summary.json: the player's means over the matches, the rank counts and the wall_… figures of this machine.
json SummaryJson(const BatchReport& report, const PlayerTotals& player) {
    const std::vector<BatchReport::Match>& matches = report.matches;
    // At least 1, so an empty batch yields means of 0 instead of a division by zero.
    const int n = std::max<int>(1, static_cast<int>(matches.size()));
    json summary;
    summary["matches"] = matches.size();
    summary["failedSeeds"] = report.failedSeeds;
    if (!matches.empty()) {
        // The first and last matches hold the lowest and highest seeds only because Write has
        // sorted them. Failed seeds are not part of this range.
        summary["seeds"] = {matches.front().seed, matches.back().seed};
        // The settings are read from the first match to stand for the whole batch.
        summary["arena"] = matches.front().arena;
        summary["bots"] = matches.front().bots;
        summary["skill"] = matches.front().skill;
        summary["matchSeconds"] = matches.front().stats.matchSeconds;
    }
    summary["player"] = {{"winRate", static_cast<double>(player.wins) / n},
                         {"survivedRate", static_cast<double>(player.survived) / n},
                         {"meanTimeAlive", player.sumAlive / n},
                         {"meanKills", player.sumKills / n},
                         {"meanDeaths", player.sumDeaths / n},
                         {"meanRank", player.sumRank / n},
                         {"meanDamageDealt", player.sumDealt / n},
                         {"meanDamageTaken", player.sumTaken / n}};
    // Starts as an object so that an empty batch writes {} and not null. The keys are text and
    // sort as text, with "10" before "2".
    json rankJson = json::object();
    for (const auto& [rank, count] : player.rankCounts) rankJson[std::to_string(rank)] = count;
    summary["rankCounts"] = rankJson;
    summary["wall_seconds"] = report.wallSeconds;
    summary["wall_matchesPerSecond"] =
        report.wallSeconds > 0 ? static_cast<double>(matches.size()) / report.wallSeconds : 0;
    summary["wall_jobs"] = report.jobs;
    return summary;
}

// A bar for every place from first to last (or the worst rank seen, if worse).
bool WriteRankPlot(const fs::path& file, const std::map<int, int>& rankCounts, int places, std::string* error) {
    BarChart ranks;
    ranks.title = "Player's rank";
    ranks.xLabel = "Rank";
    ranks.yLabel = "Matches";
    // With 8 places and a worst rank of 5 there are 8 bars; a worst rank of 9 makes 9. Ranks that
    // never occurred get a bar of 0, so gaps remain visible.
    for (int r = 1; r <= std::max(places, rankCounts.empty() ? 1 : rankCounts.rbegin()->first); ++r) {
        const auto found = rankCounts.find(r);
        ranks.bars.push_back({std::to_string(r), static_cast<double>(found != rankCounts.end() ? found->second : 0)});
    }
    return ranks.WritePng(file.string(), error);
}

// Ten equal bins over the match length.
bool WriteTimeAlivePlot(const fs::path& file, const std::vector<double>& timesAlive, float length, std::string* error) {
    BarChart alive;
    alive.title = "Player's time alive";
    alive.xLabel = "Seconds alive";
    alive.yLabel = "Matches";
    constexpr int kBins = 10;
    std::vector<int> bins(kBins, 0);
    // The share of the match picks the bin: 95 seconds of 300 give 3.17, so bin 3, labelled
    // 90-120. A player alive for the full 300 seconds would land in bin 10 and is clamped into the
    // last one, 9. The length must be above 0, which Write ensures.
    for (double t : timesAlive)
        bins[static_cast<size_t>(std::clamp(static_cast<int>(t / length * kBins), 0, kBins - 1))] += 1;
    for (int i = 0; i < kBins; ++i)
        alive.bars.push_back(
            {Fixed(length * i / kBins, 0) + "-" + Fixed(length * (i + 1) / kBins, 0), double(bins[size_t(i)])});
    return alive.WritePng(file.string(), error);
}

bool WriteTimeToKillPlot(const fs::path& file, const Tallies& weapons, std::string* error) {
    BarChart ttk;
    ttk.title = "Time to kill per weapon";
    ttk.xLabel = "Weapon (side)";
    ttk.yLabel = "Seconds";
    ttk.valueDecimals = 1;
    // A weapon without a timed kill is skipped, since a mean of 0 would look like an instant kill.
    for (const auto& [id, t] : weapons)
        if (!t.timesToKill.empty()) ttk.bars.push_back({id.first + " (" + id.second + ")", t.MeanTimeToKill()});
    return ttk.WritePng(file.string(), error);
}

bool WriteWinRatePlot(const fs::path& file, const Tallies& skins, std::string* error) {
    BarChart winRate;
    winRate.title = "Win rate per skin";
    winRate.xLabel = "Skin (side)";
    winRate.yLabel = "Win rate %";
    // The share is turned into percent to match the axis: 0.375 becomes 37.5.
    for (const auto& [id, t] : skins) winRate.bars.push_back({id.first + " (" + id.second + ")", 100.0 * t.WinRate()});
    return winRate.WritePng(file.string(), error);
}

}  // namespace

bool BatchReport::Write(const fs::path& folder, std::string* error) {
    // Matches arrive in the order they ended, which varies from run to run; sorting by seed gives
    // the same rows each time. It reorders the report's own lists, so Write cannot be const.
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.seed < b.seed; });
    std::sort(failedSeeds.begin(), failedSeeds.end());

    std::ostringstream csv;
    csv << kMatchesHeader;
    Tallies weapons, skins;
    PlayerTotals player;
    for (const Match& m : matches) {
        const game::ParticipantStats* p = m.stats.player();
        // A match without a player entry adds nothing to the tables, the totals or the tallies,
        // though it remains in the match count.
        if (!p) continue;
        WriteMatchRow(csv, m, *p);
        player.Add(m.stats, *p);
        TallyParticipants(m.stats, weapons, skins);
    }
    std::error_code ec;
    // The error code is not examined here; the file writes that follow report their failures
    // through error.
    fs::create_directories(folder, ec);
    if (!WriteFile(folder / "matches.csv", csv.str(), error)) return false;
    if (!WriteFile(folder / "weapons.csv", TallyCsv("weapon", weapons), error)) return false;
    if (!WriteFile(folder / "skins.csv", TallyCsv("skin", skins), error)) return false;
    if (!WriteFile(folder / "summary.json", SummaryJson(*this, player).dump(2) + "\n", error)) return false;

    // The bots and the player: 7 bots make 8 places.
    const int places = matches.empty() ? 1 : matches.front().bots + 1;
    if (!WriteRankPlot(folder / "rank_distribution.png", player.rankCounts, places, error)) return false;
    // The 300 only labels the bins of an empty plot. The minimum of 1 keeps a match length of 0
    // from becoming a divisor.
    const float length = matches.empty() ? 300.f : std::max(1.f, matches.front().stats.matchSeconds);
    if (!WriteTimeAlivePlot(folder / "time_alive.png", player.timesAlive, length, error)) return false;
    if (!WriteTimeToKillPlot(folder / "time_to_kill_by_weapon.png", weapons, error)) return false;
    return WriteWinRatePlot(folder / "win_rate_by_skin.png", skins, error);
}

// Adds up its own figures instead of using those of Write, so it works before or after it and in
// any order of matches.
std::string BatchReport::Headline() const {
    int wins = 0;
    double alive = 0, kills = 0;
    for (const Match& m : matches)
        if (const game::ParticipantStats* p = m.stats.player()) {
            wins += m.stats.playerWon();
            alive += p->timeAlive;
            kills += p->kills;
        }
    // Keeps the averages of an empty batch at 0.
    const double n = std::max<double>(1, static_cast<double>(matches.size()));
    char buf[256];
    std::snprintf(buf, sizeof buf, "%zu matches: the player won %.0f %%, lived %.1f s and killed %.2f bots on average",
                  matches.size(), 100.0 * wins / n, alive / n, kills / n);
    return buf;
}

}  // namespace app
