#pragma once
#include <string>

namespace game {

// One participant's line of the end-of-match ranking.
struct RankingData {
    std::string name;  // the participant id
    float objectBonus = 0.f;
    float botBonus = 0.f;
    // Experience against bots counts double.
    float score() const { return objectBonus + 2.f * botBonus; }
};

}  // namespace game
