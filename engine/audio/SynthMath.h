#pragma once
#include <cmath>

namespace engine {

// Sound synthesis computes its waves in double: the long tones of the
// music add many small steps.
inline float SynthSin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float SynthExp(float x) { return static_cast<float>(std::exp(static_cast<double>(x))); }

// A sine at a steady frequency, stepped by a rotation instead of a sine per
// sample: the long tones of the music cost a few multiplications a sample.
class SineOscillator {
public:
    explicit SineOscillator(double radiansPerSample)
        : m_stepCos(std::cos(radiansPerSample)), m_stepSin(std::sin(radiansPerSample)) {}
    double sin() const { return m_sin; }
    double cos() const { return m_cos; }
    void Step() {
        const double c = m_cos * m_stepCos - m_sin * m_stepSin;
        m_sin = m_sin * m_stepCos + m_cos * m_stepSin;
        m_cos = c;
    }

private:
    double m_stepCos, m_stepSin;
    double m_cos = 1, m_sin = 0;
};

}  // namespace engine
