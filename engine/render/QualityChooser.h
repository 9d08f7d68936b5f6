#pragma once
#include <vector>

#include "engine/render/QualityLevel.h"

namespace engine {

// The automatic graphics level. Fed each frame's time with the clock's time
// stamp (in seconds; any clock, so tests feed a fake one), it measures the
// first seconds of a match and picks the level whose frames fit the
// display's refresh interval. Within a match it only steps down, once frames
// have stayed over that budget for a few seconds; at the next match it may
// step up one level when the last one ran well under. A level it once left
// for being too slow is never taken again in the run, so it settles instead
// of flipping back and forth.
class QualityChooser {
public:
    struct Tuning {
        double settleSeconds = 1.0;   // frames right after a start or a change are not judged (loading, warm-up)
        double measureSeconds = 3.0;  // the first seconds of a match that pick the level
        double overBudget = 1.15;     // a frame this many budgets long is over
        double overForSeconds = 3.0;  // how long frames must stay over before a step down
        double wellUnder = 0.55;      // a match whose frames took under this many budgets may step up
        double judgeSeconds = 0.5;    // frames are judged by the median of spans this long
    };

    explicit QualityChooser(double refreshHz, QualityLevel start = QualityLevel::High);
    QualityChooser(double refreshHz, QualityLevel start, const Tuning& tuning);

    // A match starts at `now`: the first seconds are measured afresh, and a
    // last match that ran well under the budget steps the level up.
    void BeginMatch(double now);
    // One frame that took `frameSeconds`, ending at `now`.
    void AddFrame(double now, double frameSeconds);

    QualityLevel level() const { return m_level; }
    double budgetSeconds() const { return m_budget; }

private:
    enum class Phase { Idle, Measuring, Watching };
    static double Median(std::vector<double> values);
    void StepDown(double now, int levels);
    void JudgeSpan(double now);

    Tuning m_tuning;
    double m_budget;
    QualityLevel m_level;
    // The lowest level found too slow in this run (above High: none yet).
    int m_tooSlow = int(QualityLevel::High) + 1;
    Phase m_phase = Phase::Idle;
    double m_judgeFrom = 0;          // frames before this are not judged
    std::vector<double> m_measured;  // the measured seconds' frames
    std::vector<double> m_span;      // the current judged span's frames
    double m_spanStart = 0;
    double m_overSince = -1;            // start of the run of spans over budget (-1: none)
    std::vector<double> m_spanMedians;  // this match's span medians at its final level
    bool m_steppedDown = false;         // during this match
};

}  // namespace engine
