#pragma once
// A launcher's flight as the physics moved it, and, worked out from it with plain geometry, the first tile
// its circle reached. The physics moves a body in a straight line through each step and turns the ring
// evenly, so the path between two steps' starts is known exactly; a tile counts as reached once the
// circle comes within the physics' polygon skin of its outline.
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Script.h"
#include "games/darts/ColorDartsBattleScript.h"
#include "games/darts/ColorDartsLayout.h"

namespace darts_test {

// Polygons of the physics touch within 1 cm of their outline: 1 canvas unit on this board.
inline constexpr float kPolygonSkin = 1;

struct FlightPoint {
    engine::Vec2 at;  // the launcher, in the board's frame
    float ringDegrees;
};

// Put on a launcher: where it and the ring stand at the start of every physics step.
class FlightRecorder : public engine::Script {
  public:
    engine::Rigidbody2D* ring = nullptr;
    std::vector<FlightPoint> points;

    void FixedUpdate() override {
        const engine::Vec3 p = transform().localPosition();
        points.push_back({{p.x, p.y}, ring ? ring->rotation() : 0});
    }
};

struct FirstTile {
    int tile = -1;
    // How far the launcher's centre was, at that moment, from the nearest side shared by two tiles,
    // in degrees round the ring: the hit is clear-cut when this is well above zero.
    float marginDegrees = 0;
};

namespace flight_detail {

inline float DistanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::fmax(0.f, std::fmin(1.f, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// 0 inside the convex outline, else the distance to it.
inline float DistanceToPolygon(engine::Vec2 p, const std::vector<engine::Vec2>& poly) {
    bool inside = true;
    float best = 1e30f;
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const engine::Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    const float turn = area >= 0 ? 1.f : -1.f;
    for (size_t i = 0; i < poly.size(); ++i) {
        const engine::Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (side * turn < 0) inside = false;
        best = std::fmin(best, DistanceToSegment(p, a, b));
    }
    return inside ? 0 : best;
}

}  // namespace flight_detail

// The first tile the circle of `radius` reached along the recorded flight, or tile -1 when it reached
// none.
inline FirstTile FirstTileOnFlight(const ColorDartsBattleScript& game, const std::vector<FlightPoint>& flight,
                                   float radius) {
    using engine::Vec2;
    // Every tile's trigger outline in the ring's own frame.
    std::vector<std::vector<Vec2>> tiles;
    for (engine::GameObject* tile : game.MatoListObj) {
        const auto* area = tile->GetComponent<engine::PolygonCollider2D>();
        const engine::Vec3 at = tile->transform().localPosition();
        const engine::Affine toRing =
            engine::Affine::Translate(at.x, at.y) * engine::Affine::Rotate(tile->transform().localRotation());
        std::vector<Vec2> outline;
        for (Vec2 v : area->points()) outline.push_back(toRing.Apply(v));
        tiles.push_back(std::move(outline));
    }
    // The launcher in the ring's frame a fraction t through step k.
    auto relative = [&](size_t k, double t) {
        const FlightPoint& a = flight[k];
        const FlightPoint& b = flight[k + 1];
        const double x = a.at.x + (b.at.x - a.at.x) * t, y = a.at.y + (b.at.y - a.at.y) * t;
        const double deg = a.ringDegrees + (b.ringDegrees - a.ringDegrees) * t;
        const double r = -deg * static_cast<double>(engine::kDegToRad);
        return Vec2{static_cast<float>(x * std::cos(r) - y * std::sin(r)),
                    static_cast<float>(x * std::sin(r) + y * std::cos(r))};
    };
    auto nearest = [&](Vec2 p, float& distance) {
        int best = -1;
        distance = 1e30f;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const float d = flight_detail::DistanceToPolygon(p, tiles[i]);
            if (d < distance) {
                distance = d;
                best = static_cast<int>(i);
            }
        }
        return best;
    };
    auto reached = [&](size_t k, double t) {
        float d = 0;
        nearest(relative(k, t), d);
        return d <= radius + kPolygonSkin;
    };
    constexpr int kSamples = 64;
    for (size_t k = 0; k + 1 < flight.size(); ++k) {
        for (int j = 1; j <= kSamples; ++j) {
            double in = static_cast<double>(j) / kSamples;
            if (!reached(k, in)) continue;
            double out = static_cast<double>(j - 1) / kSamples;
            for (int i = 0; i < 40; ++i) {
                const double mid = 0.5 * (out + in);
                (reached(k, mid) ? in : out) = mid;
            }
            const Vec2 p = relative(k, in);
            float d = 0;
            FirstTile first;
            first.tile = nearest(p, d);
            const float deg = std::atan2(p.y, p.x) / engine::kDegToRad;
            const float fromSide =
                std::fmod(deg - color_darts::kTileDegrees / 2 + 3600.f, color_darts::kTileDegrees);
            first.marginDegrees = std::fmin(fromSide, color_darts::kTileDegrees - fromSide);
            return first;
        }
    }
    return {};
}

}  // namespace darts_test
