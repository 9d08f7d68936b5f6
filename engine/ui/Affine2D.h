#pragma once
#include "engine/core/Math.h"

namespace engine::ui {

// A 2D affine map p -> x * p.x + y * p.y + t (UI layout: local rect space to canvas space).
struct Affine2D {
    Vector2 x{1, 0}, y{0, 1}, t{0, 0};

    Vector2 Apply(const Vector2& p) const { return x * p.x + y * p.y + t; }
    Vector2 ApplyVector(const Vector2& v) const { return x * v.x + y * v.y; }
    Affine2D operator*(const Affine2D& o) const {  // this after o
        return {ApplyVector(o.x), ApplyVector(o.y), Apply(o.t)};
    }
    Affine2D Inverse() const {
        float det = x.x * y.y - y.x * x.y;
        if (std::fabs(det) < 1e-12f) return {{0, 0}, {0, 0}, {0, 0}};
        float inv = 1.f / det;
        Vector2 ix(y.y * inv, -x.y * inv), iy(-y.x * inv, x.x * inv);
        Affine2D r{ix, iy, {0, 0}};
        r.t = -r.ApplyVector(t);
        return r;
    }
    static Affine2D Translate(const Vector2& t) { return {{1, 0}, {0, 1}, t}; }
    static Affine2D TRS(const Vector2& t, float radians, const Vector2& s) {
        float c = std::cos(radians), n = std::sin(radians);
        return {Vector2(c, n) * s.x, Vector2(-n, c) * s.y, t};
    }
};

}  // namespace engine::ui
