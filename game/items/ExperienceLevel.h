#pragma once

namespace game {

// One level of an experience table: the half-open range [From, To).
struct ExperienceLevel {
    float From = 0.f;
    float To = 0.f;
    bool Contains(float exp) const { return From <= exp && exp < To; }
};

}  // namespace game
