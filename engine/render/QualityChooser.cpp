#include "engine/render/QualityChooser.h"

#include <algorithm>

namespace engine {

QualityChooser::QualityChooser(double refreshHz, QualityLevel start) : QualityChooser(refreshHz, start, Tuning{}) {}

QualityChooser::QualityChooser(double refreshHz, QualityLevel start, const Tuning& tuning)
    : m_tuning(tuning), m_budget(1.0 / (refreshHz > 0 ? refreshHz : 60.0)), m_level(start) {}

double QualityChooser::Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto mid = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

void QualityChooser::BeginMatch(double now) {
    // The last match, at the level it ended on, left plenty of room.
    const bool judged = m_phase == Phase::Watching && m_spanMedians.size() >= 4;
    if (judged && !m_steppedDown && Median(m_spanMedians) < m_tuning.wellUnder * m_budget &&
        m_level != QualityLevel::High && int(HigherLevel(m_level)) < m_tooSlow)
        m_level = HigherLevel(m_level);
    m_phase = Phase::Measuring;
    m_judgeFrom = now + m_tuning.settleSeconds;
    m_measured.clear(), m_span.clear(), m_spanMedians.clear();
    m_overSince = -1;
    m_steppedDown = false;
}

void QualityChooser::StepDown(double now, int levels) {
    for (int i = 0; i < levels && m_level != QualityLevel::Low; ++i) {
        m_tooSlow = std::min(m_tooSlow, int(m_level));
        m_level = LowerLevel(m_level);
        m_steppedDown = true;
    }
    // The new level's frames are judged once it has taken hold.
    m_judgeFrom = now + m_tuning.settleSeconds;
    m_span.clear(), m_spanMedians.clear();
    m_overSince = -1;
}

void QualityChooser::AddFrame(double now, double frameSeconds) {
    if (m_phase == Phase::Idle || now < m_judgeFrom) return;
    if (m_phase == Phase::Measuring) {
        m_measured.push_back(frameSeconds);
        if (now < m_judgeFrom + m_tuning.measureSeconds) return;
        // Far over the budget skips a level: medium would not rescue it.
        const double m = Median(m_measured);
        m_measured.clear();
        m_phase = Phase::Watching;
        m_spanStart = now;
        if (m > 2.0 * m_tuning.overBudget * m_budget) StepDown(now, 2);
        else if (m > m_tuning.overBudget * m_budget) StepDown(now, 1);
        return;
    }
    if (m_span.empty()) m_spanStart = now - frameSeconds;
    m_span.push_back(frameSeconds);
    if (now - m_spanStart >= m_tuning.judgeSeconds) JudgeSpan(now);
}

// One span of frames judged: a run of spans over budget lasting long enough steps down.
void QualityChooser::JudgeSpan(double now) {
    const double m = Median(m_span);
    const double spanStart = m_spanStart;
    m_span.clear();
    m_spanMedians.push_back(m);
    if (m <= m_tuning.overBudget * m_budget) {
        m_overSince = -1;
        return;
    }
    if (m_overSince < 0) m_overSince = spanStart;
    if (now - m_overSince >= m_tuning.overForSeconds) StepDown(now, 1);
}

}  // namespace engine
