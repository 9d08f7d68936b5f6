#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
// pi/2 in two parts: k * kHalfPiHigh is exact for the k of a float argument.
constexpr double kHalfPiHigh = 1.57079632673412561417;  // 33 bits of pi/2
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kLn2High = 6.93147180369123816490e-01;  // ln 2, its last bits zero
constexpr double kLn2Low = 1.90821492927058770002e-10;

// Nearest whole number, ties away from zero, by plain arithmetic.
double Nearest(double v) { return v >= 0 ? std::floor(v + 0.5) : -std::floor(-v + 0.5); }

// sin and cos of |r| <= pi/4 by their Taylor series (error below 1e-18),
// in Horner form. The coefficients are 1/n! folded by the compiler, which
// rounds them alike for every build; no division is left at run time.
constexpr double kSinCoefficients[] = {
    -1.0 / 6.0, 1.0 / 120.0, -1.0 / 5040.0, 1.0 / 362880.0, -1.0 / 39916800.0, 1.0 / 6227020800.0,
    -1.0 / 1307674368000.0, 1.0 / 355687428096000.0, -1.0 / 121645100408832000.0};
constexpr double kCosCoefficients[] = {
    -1.0 / 2.0, 1.0 / 24.0, -1.0 / 720.0, 1.0 / 40320.0, -1.0 / 3628800.0, 1.0 / 479001600.0,
    -1.0 / 87178291200.0, 1.0 / 20922789888000.0, -1.0 / 6402373705728000.0};

template <size_t N>
double Horner(const double (&c)[N], double x) {
    double sum = c[N - 1];
    for (size_t i = N - 1; i-- > 0;) sum = sum * x + c[i];
    return sum;
}

double SinKernel(double r) {
    const double r2 = r * r;
    return r + r * r2 * Horner(kSinCoefficients, r2);
}
double CosKernel(double r) {
    const double r2 = r * r;
    return 1 + r2 * Horner(kCosCoefficients, r2);
}

// The argument as a quadrant and a remainder in [-pi/4, pi/4].
double Reduce(double x, int& quadrant) {
    // Beyond a few turns of a million radians nothing in the game meets
    // such an angle; reduce those by whole turns first, the same way everywhere.
    if (std::fabs(x) > 1e6) x = std::fmod(x, 2 * kPi);
    const double k = Nearest(x / kHalfPi);
    quadrant = static_cast<int>(static_cast<int64_t>(k) & 3);
    return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

// sin alone: one kernel, the one its quadrant needs.
double SinD(double x) {
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0: return SinKernel(r);
        case 1: return CosKernel(r);
        case 2: return -SinKernel(r);
        default: return -CosKernel(r);
    }
}

double CosD(double x) {
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0: return CosKernel(r);
        case 1: return -SinKernel(r);
        case 2: return -CosKernel(r);
        default: return SinKernel(r);
    }
}

void SinCos(double x, double& sinOut, double& cosOut) {
    int q = 0;
    const double r = Reduce(x, q);
    const double s = SinKernel(r), c = CosKernel(r);
    switch (q) {
        case 0: sinOut = s, cosOut = c; break;
        case 1: sinOut = c, cosOut = -s; break;
        case 2: sinOut = -s, cosOut = -c; break;
        default: sinOut = -c, cosOut = s; break;
    }
}

// atan of 0 <= t <= 1.
double AtanUnit(double t) {
    // atan t = pi/4 + atan((t - 1) / (t + 1)) above tan(pi/8), then halve the
    // angle twice: the series of the rest converges in a few terms.
    double base = 0;
    if (t > 0.41421356237309503) {
        base = kPi / 4;
        t = (t - 1) / (t + 1);
    }
    for (int i = 0; i < 2; ++i) t = t / (1 + std::sqrt(1 + t * t));
    static constexpr double kAtanCoefficients[] = {1.0,        -1.0 / 3.0,  1.0 / 5.0,  -1.0 / 7.0, 1.0 / 9.0,
                                                   -1.0 / 11.0, 1.0 / 13.0, -1.0 / 15.0, 1.0 / 17.0};
    return base + 4 * (t * Horner(kAtanCoefficients, t * t));
}

double AtanD(double x) {
    if (std::isnan(x)) return x;
    const double a = std::fabs(x);
    const double r = a <= 1 ? AtanUnit(a) : kHalfPi - AtanUnit(1 / a);
    return x < 0 ? -r : r;
}

double Atan2D(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool yNegative = std::signbit(y);
    if (y == 0) {
        if (std::signbit(x)) return yNegative ? -kPi : kPi;
        return y;  // +0 or -0
    }
    if (x == 0) return yNegative ? -kHalfPi : kHalfPi;
    if (std::isinf(x)) {
        double r;
        if (std::isinf(y)) r = x > 0 ? kPi / 4 : 3 * kPi / 4;
        else r = x > 0 ? 0 : kPi;
        return yNegative ? -r : r;
    }
    if (std::isinf(y)) return yNegative ? -kHalfPi : kHalfPi;
    const double base = AtanD(std::fabs(y) / std::fabs(x));
    const double r = x > 0 ? base : kPi - base;
    return yNegative ? -r : r;
}

double ExpD(double x) {
    if (std::isnan(x)) return x;
    if (x > 709) return std::numeric_limits<double>::infinity();
    if (x < -745) return 0;
    const double k = Nearest(x / 0.69314718055994530942);
    const double r = (x - k * kLn2High) - k * kLn2Low;  // |r| <= 0.35
    static constexpr double kExpCoefficients[] = {1.0,
                                                  1.0,
                                                  1.0 / 2.0,
                                                  1.0 / 6.0,
                                                  1.0 / 24.0,
                                                  1.0 / 120.0,
                                                  1.0 / 720.0,
                                                  1.0 / 5040.0,
                                                  1.0 / 40320.0,
                                                  1.0 / 362880.0,
                                                  1.0 / 3628800.0,
                                                  1.0 / 39916800.0,
                                                  1.0 / 479001600.0,
                                                  1.0 / 6227020800.0,
                                                  1.0 / 87178291200.0,
                                                  1.0 / 1307674368000.0,
                                                  1.0 / 20922789888000.0};
    return std::ldexp(Horner(kExpCoefficients, r), static_cast<int>(k));
}

double LogD(double x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e);  // [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2;
        --e;
    }
    // log m = 2 atanh s with |s| <= 0.172.
    static constexpr double kAtanhCoefficients[] = {1.0,        1.0 / 3.0,  1.0 / 5.0,  1.0 / 7.0,  1.0 / 9.0,
                                                    1.0 / 11.0, 1.0 / 13.0, 1.0 / 15.0, 1.0 / 17.0, 1.0 / 19.0,
                                                    1.0 / 21.0, 1.0 / 23.0, 1.0 / 25.0, 1.0 / 27.0, 1.0 / 29.0};
    const double s = (m - 1) / (m + 1);
    const double sum = s * Horner(kAtanhCoefficients, s * s);
    return e * kLn2High + (e * kLn2Low + 2 * sum);
}

bool IsWhole(float v) { return std::floor(v) == v; }
bool IsOddWhole(float v) { return IsWhole(v) && std::fabs(v) < 16777216.f && static_cast<int64_t>(v) % 2 != 0; }

}  // namespace

float Sin(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0) return x;
    return static_cast<float>(SinD(x));
}

float Cos(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(CosD(x));
}

float Tan(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0) return x;
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(s / c);
}

float Atan(float x) { return x == 0 ? x : static_cast<float>(AtanD(x)); }
float Atan2(float y, float x) { return static_cast<float>(Atan2D(y, x)); }

float Asin(float x) {
    if (!(std::fabs(x) <= 1.f)) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0) return x;
    const double d = x;
    return static_cast<float>(Atan2D(d, std::sqrt((1 - d) * (1 + d))));
}

float Acos(float x) {
    if (!(std::fabs(x) <= 1.f)) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    return static_cast<float>(Atan2D(std::sqrt((1 - d) * (1 + d)), d));
}

float Exp(float x) { return static_cast<float>(ExpD(x)); }
float Log(float x) { return static_cast<float>(LogD(x)); }

float Pow(float x, float y) {
    if (y == 0 || x == 1) return 1.f;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (x == 0) {
        const bool odd = IsOddWhole(y);
        if (y < 0) return odd ? std::copysign(std::numeric_limits<float>::infinity(), x)
                              : std::numeric_limits<float>::infinity();
        return odd ? x : 0.f;
    }
    if (std::isinf(y)) {
        const float a = std::fabs(x);
        if (a == 1) return 1.f;
        return (a > 1) == (y > 0) ? std::numeric_limits<float>::infinity() : 0.f;
    }
    if (std::isinf(x)) {
        const bool odd = IsOddWhole(y);
        const float magnitude = y > 0 ? std::numeric_limits<float>::infinity() : 0.f;
        return x < 0 && odd ? -magnitude : magnitude;
    }
    double sign = 1;
    if (x < 0) {
        if (!IsWhole(y)) return std::numeric_limits<float>::quiet_NaN();
        if (IsOddWhole(y)) sign = -1;
    }
    return static_cast<float>(sign * ExpD(static_cast<double>(y) * LogD(std::fabs(static_cast<double>(x)))));
}

float Hypot(float x, float y) {
    // An infinite side wins over a NaN, as in the C library.
    if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<float>::infinity();
    // The squares of floats are exact in double and their sum cannot overflow
    // there: one rounding of the sum, one of the root. The web build's C
    // library rounds the sum to float first and is often one ulp off.
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) < 1e-12f) return kIdentity;
    Vector3 u = Normalized(up);
    // For f = (0, 1, 0) the substitute up is (0, 0, -1), which makes right (1, 0, 0).
    if (std::fabs(glm::dot(f, u)) > 0.9999f) {
        // Looking straight along up: pick any perpendicular up.
        u = std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, -Sign(f.y));
        u = Normalized(ProjectOnPlane(u, f));
    }
    Vector3 r = Normalized(glm::cross(u, f));
    u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Y * X * Z.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    sx = Clamp(sx, -1.f, 1.f);
    float x = Asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = Atan2(m[2][0], m[2][2]);
        z = Atan2(m[0][1], m[1][1]);
    } else {
        y = Atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    auto wrap = [](float deg) { return deg < 0.f ? deg + 360.f : deg; };
    return {wrap(Rad2Deg(x)), wrap(Rad2Deg(y)), wrap(Rad2Deg(z))};
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero.
    if (angle == 0.f) return to;
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    return glm::rotation(Normalized(from), Normalized(to));
}

}  // namespace engine

// The C library's float functions answer with the game's own: the physics
// library, GLM and every std:: call of the game then compute alike in the
// native and the web build. (A definition in the program takes the place of
// the C library's, natively and in the web build's static C library.)
extern "C" {
float sinf(float x) { return engine::Sin(x); }
float cosf(float x) { return engine::Cos(x); }
void sincosf(float x, float* s, float* c) {
    *s = engine::Sin(x);
    *c = engine::Cos(x);
}
float tanf(float x) { return engine::Tan(x); }
float atanf(float x) { return engine::Atan(x); }
float atan2f(float y, float x) { return engine::Atan2(y, x); }
float asinf(float x) { return engine::Asin(x); }
float acosf(float x) { return engine::Acos(x); }
float expf(float x) { return engine::Exp(x); }
float logf(float x) { return engine::Log(x); }
float powf(float x, float y) { return engine::Pow(x, y); }
float hypotf(float x, float y) { return engine::Hypot(x, y); }
}
