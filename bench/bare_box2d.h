#pragma once
// The bare Box2D side of the benchmarks: a world with the engine's settings, sensor bodies and
// shapes, and the map scene's ground and road areas as plain fixtures, so that each baseline
// differs from the game only by what the game adds.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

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

// The least Box2D work that gives the contacts the engine's trigger physics gives: the same
// shapes as leaves of one b2DynamicTree per contact group, moved with MoveProxy, new pairs looked
// for in the trees whose groups meet, and every pair with a moved side tested with b2TestOverlap
// (Box2D's own rule for sensors); begins and ends are only counted. What the engine adds on top
// (objects and transforms, shapes kept up to date, ordered dispatch to components) is the
// difference between the two.
class BareBroadPhase {
  public:
    int AddBody(dw::Vector2 at, float angleRad = 0) {
        bodies_.push_back({b2Transform(b2Vec2(at.x, at.y), b2Rot(angleRad)), {}});
        return static_cast<int>(bodies_.size() - 1);
    }
    void AddCircle(int body, dw::Vector2 center, float radius, const b2Filter& filter = {}) {
        Leaf& l = NewLeaf(body, filter);
        l.isCircle = true;
        l.circle.m_p = {center.x, center.y};
        l.circle.m_radius = radius;
        Insert(l);
    }
    void AddBox(int body, dw::Vector2 center, dw::Vector2 size, float angleRad,
                const b2Filter& filter = {}) {
        Leaf& l = NewLeaf(body, filter);
        l.isCircle = false;
        l.polygon.SetAsBox(size.x / 2, size.y / 2, {center.x, center.y}, angleRad);
        l.polygon.m_radius = 0;
        Insert(l);
    }
    // The ground and the road, as AddGroundAndRoad puts them in a world.
    void AddGroundAndRoad(const ClosedRoad& road, float roadWidth) {
        AddBox(AddBody({0, 0}),
               {(dw::kPlayLeft + dw::kPlayRight) / 2, (dw::kPlayBottom + dw::kPlayTop) / 2},
               {dw::kPlayRight - dw::kPlayLeft, dw::kPlayTop - dw::kPlayBottom}, 0);
        int roadBody = AddBody({0, 0});
        for (int i = 0; i < road.size(); ++i) {
            dw::Vector2 a = road.Corner(i), b = road.Corner(i + 1), d = b - a;
            AddBox(roadBody, (a + b) / 2, {d.Magnitude(), roadWidth}, std::atan2(d.y, d.x));
        }
        for (int i = 0; i <= road.size(); ++i) AddCircle(roadBody, road.Corner(i), roadWidth / 2);
    }

    void Move(int body, dw::Vector2 at, float angleRad) {
        Body& b = bodies_[static_cast<size_t>(body)];
        // Placed, not moved: no predicted motion, as after SetTransform.
        b.xf.Set(b2Vec2(at.x, at.y), angleRad);
        for (int id : b.leaves) {
            Leaf& l = *leaves_[static_cast<size_t>(id)];
            l.changed = true;
            if (trees_[static_cast<size_t>(l.tree)]->tree.MoveProxy(l.proxy, Box(l), b2Vec2(0, 0)))
                Moved(l);
        }
    }

    void Step(float /*dt*/) {
        for (Leaf* l : moveBuffer_) {
            l->inMoveBuffer = false;
            const b2AABB& fat = trees_[static_cast<size_t>(l->tree)]->tree.GetFatAABB(l->proxy);
            for (auto& t : trees_) {
                if ((l->filter.maskBits & t->category) == 0 ||
                    (l->filter.categoryBits & t->mask) == 0)
                    continue;
                struct Callback {
                    BareBroadPhase* self;
                    Leaf* l;
                    b2DynamicTree* tree;
                    bool QueryCallback(int32_t proxy) {
                        Leaf* o = static_cast<Leaf*>(tree->GetUserData(proxy));
                        if (o->body != l->body) self->AddPair(*l, *o);
                        return true;
                    }
                } cb{this, l, &t->tree};
                t->tree.Query(&cb, fat);
            }
        }
        moveBuffer_.clear();
        for (auto it = contacts_.begin(); it != contacts_.end();) {
            Contact& k = it->second;
            if (!k.a->changed && !k.b->changed) {
                ++it;
                continue;
            }
            const b2AABB& fa = trees_[static_cast<size_t>(k.a->tree)]->tree.GetFatAABB(k.a->proxy);
            const b2AABB& fb = trees_[static_cast<size_t>(k.b->tree)]->tree.GetFatAABB(k.b->proxy);
            if (!b2TestOverlap(fa, fb)) {
                if (k.touching) ++ends_;
                it = contacts_.erase(it);
                continue;
            }
            bool touching = b2TestOverlap(&k.a->shape(), 0, &k.b->shape(), 0, Xf(*k.a), Xf(*k.b));
            if (touching != k.touching) ++(touching ? begins_ : ends_);
            k.touching = touching;
            ++it;
        }
        for (auto& l : leaves_) l->changed = false;
    }

    size_t candidates() const { return contacts_.size(); }
    int64_t begins() const { return begins_; }
    void ResetCounts() { begins_ = ends_ = 0; }

  private:
    struct Body {
        b2Transform xf;
        std::vector<int> leaves;
    };
    struct Leaf {
        int body;
        b2Filter filter;
        b2CircleShape circle;
        b2PolygonShape polygon;
        bool isCircle = true;
        int tree = -1;
        int32_t proxy = -1;
        bool changed = true, inMoveBuffer = false;
        int id = 0;
        const b2Shape& shape() const {
            return isCircle ? static_cast<const b2Shape&>(circle)
                            : static_cast<const b2Shape&>(polygon);
        }
    };
    struct Tree {
        uint16_t category, mask;
        b2DynamicTree tree;
    };
    struct Contact {
        Leaf *a, *b;
        bool touching = false;
    };

    Leaf& NewLeaf(int body, const b2Filter& filter) {
        auto l = std::make_unique<Leaf>();
        l->body = body;
        l->filter = filter;
        l->id = static_cast<int>(leaves_.size());
        bodies_[static_cast<size_t>(body)].leaves.push_back(l->id);
        leaves_.push_back(std::move(l));
        return *leaves_.back();
    }
    const b2Transform& Xf(const Leaf& l) const { return bodies_[static_cast<size_t>(l.body)].xf; }
    b2AABB Box(const Leaf& l) const {
        b2AABB box;
        l.shape().ComputeAABB(&box, Xf(l), 0);
        return box;
    }
    void Insert(Leaf& l) {
        l.tree = -1;
        for (size_t i = 0; i < trees_.size(); ++i)
            if (trees_[i]->category == l.filter.categoryBits &&
                trees_[i]->mask == l.filter.maskBits)
                l.tree = static_cast<int>(i);
        if (l.tree < 0) {
            auto t = std::make_unique<Tree>();
            t->category = l.filter.categoryBits;
            t->mask = l.filter.maskBits;
            trees_.push_back(std::move(t));
            l.tree = static_cast<int>(trees_.size() - 1);
        }
        l.proxy = trees_[static_cast<size_t>(l.tree)]->tree.CreateProxy(Box(l), &l);
        Moved(l);
    }
    void Moved(Leaf& l) {
        if (l.inMoveBuffer) return;
        l.inMoveBuffer = true;
        moveBuffer_.push_back(&l);
    }
    void AddPair(Leaf& x, Leaf& y) {
        Leaf* a = &x;
        Leaf* b = &y;
        if (a->id > b->id) std::swap(a, b);
        uint64_t key = static_cast<uint64_t>(a->id) << 32 | static_cast<uint32_t>(b->id);
        contacts_.try_emplace(key, Contact{a, b});
    }

    std::vector<Body> bodies_;
    std::vector<std::unique_ptr<Leaf>> leaves_;
    std::vector<std::unique_ptr<Tree>> trees_;
    std::vector<Leaf*> moveBuffer_;
    std::unordered_map<uint64_t, Contact> contacts_;
    int64_t begins_ = 0, ends_ = 0;
};

// A bare b2World behind the same calls as BareBroadPhase, so one benchmark body drives both.
class BareWorld {
  public:
    BareWorld() : world_(b2Vec2(0, 0)) {
        UseEngineSettings(world_);
        world_.SetContactListener(&listener_);
    }
    int AddBody(dw::Vector2 at, float angleRad = 0) {
        b2Body* b = bench::AddBody(world_, at);
        if (angleRad != 0) b->SetTransform(b->GetPosition(), angleRad);
        bodies_.push_back(b);
        return static_cast<int>(bodies_.size() - 1);
    }
    void AddCircle(int body, dw::Vector2 center, float radius, const b2Filter& filter = {}) {
        bench::AddCircle(bodies_[static_cast<size_t>(body)], center, radius, filter);
    }
    void AddBox(int body, dw::Vector2 center, dw::Vector2 size, float angleRad,
                const b2Filter& filter = {}) {
        bench::AddBox(bodies_[static_cast<size_t>(body)], center, size, angleRad, filter);
    }
    void AddGroundAndRoad(const ClosedRoad& road, float roadWidth) {
        bench::AddGroundAndRoad(world_, road, roadWidth);
    }
    void Move(int body, dw::Vector2 at, float angleRad) {
        bodies_[static_cast<size_t>(body)]->SetTransform({at.x, at.y}, angleRad);
    }
    void Step(float dt) { world_.Step(dt, 1, 1); }
    size_t candidates() const { return static_cast<size_t>(world_.GetContactCount()); }
    int64_t begins() const { return listener_.begins; }
    void ResetCounts() { listener_.begins = listener_.ends = 0; }

  private:
    b2World world_;
    CountingListener listener_;
    std::vector<b2Body*> bodies_;
};

}  // namespace dw::bench
