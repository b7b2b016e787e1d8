#pragma once
// The bare Box2D side of the benchmarks: a world with the engine's settings, sensor bodies and
// shapes, and the map scene's ground and road areas as plain fixtures, so that each baseline
// differs from the game only by what the game adds.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

#include "bench_support.h"
#include "content/map_file.h"

namespace dw::bench {

// Counts the contacts the world reports.
struct CountingListener final : b2ContactListener {
    int64_t begins = 0, ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};

// The engine's world settings: no gravity, no sleeping, no continuous pass.
inline void UseEngineSettings(b2World& world) {
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
}

// A dynamic body that never sleeps, turns only when told and feels no gravity.
inline b2Body* AddBody(b2World& world, dw::Vector2 at) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {at.x, at.y};
    def.fixedRotation = true;
    def.allowSleep = false;
    def.gravityScale = 0;
    return world.CreateBody(&def);
}

// The contact groups the game gives its pooled objects (ObjectPooler): enemies never meet
// enemies, nor projectiles projectiles; everything else is in the default group.
inline b2Filter GroupFilter(uint16_t category) {
    b2Filter f;
    f.categoryBits = category;
    f.maskBits = static_cast<uint16_t>(0xFFFFu & ~category);
    return f;
}
inline const b2Filter kEnemyFilter = GroupFilter(1u << 1);
inline const b2Filter kProjectileFilter = GroupFilter(1u << 2);

inline void AddSensor(b2Body* body, const b2Shape& shape, const b2Filter& filter = {}) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = true;
    fd.density = 0;
    fd.filter = filter;
    body->CreateFixture(&fd);
}

inline void AddBox(b2Body* body, dw::Vector2 center, dw::Vector2 size, float angleRad,
                   const b2Filter& filter = {}) {
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2, {center.x, center.y}, angleRad);
    AddSensor(body, box, filter);
}

inline void AddCircle(b2Body* body, dw::Vector2 center, float radius, const b2Filter& filter = {}) {
    b2CircleShape circle;
    circle.m_p = {center.x, center.y};
    circle.m_radius = radius;
    AddSensor(body, circle, filter);
}

// The ground under the play area and the road's area (a box per stretch, a circle per corner),
// as the map scene has them.
inline void AddGroundAndRoad(b2World& world, const ClosedRoad& road, float roadWidth) {
    AddBox(AddBody(world, {0, 0}),
           {(dw::kPlayLeft + dw::kPlayRight) / 2, (dw::kPlayBottom + dw::kPlayTop) / 2},
           {dw::kPlayRight - dw::kPlayLeft, dw::kPlayTop - dw::kPlayBottom}, 0);
    b2Body* roadBody = AddBody(world, {0, 0});
    for (int i = 0; i < road.size(); ++i) {
        dw::Vector2 a = road.Corner(i), b = road.Corner(i + 1), d = b - a;
        AddBox(roadBody, (a + b) / 2, {d.Magnitude(), roadWidth}, std::atan2(d.y, d.x));
    }
    for (int i = 0; i <= road.size(); ++i) AddCircle(roadBody, road.Corner(i), roadWidth / 2);
}

}  // namespace dw::bench
