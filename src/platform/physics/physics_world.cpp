#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/log.h"
#include "platform/physics/collider_2d.h"

namespace dw {

// One Box2D body per object that has colliders in the world.
struct PhysicsBody {
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;
    // The placement last copied into the body, to copy only on change.
    Vector3 position{};
    Quaternion rotation{};
    Vector2 scale{1, 1};
    size_t index = 0;  // position in Impl::bodies
};

namespace {

b2Fixture* AsFixture(void* p) {
    return static_cast<b2Fixture*>(p);
}
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener {
    enum class Kind : uint8_t { kBegin, kEnd, kSuspend };
    // A Box2D report, with the pair ordered by collider creation. An end also holds handles, as
    // its colliders or objects may be freed before it is dispatched.
    struct Event {
        Kind kind;
        uint64_t sa, sb;
        Collider2D *a, *b;
        Ref<Collider2D> refA, refB;
        Ref<GameObject> objA, objB;
    };
    // A touching pair; each side remembers whether it was told of the contact. The pointers are
    // valid while the pair is not dead: a collider leaves the world (reporting the end of its
    // contacts) before it can be freed, and those ends are taken in before anything is sent.
    struct Pair {
        uint64_t sa, sb;
        Collider2D *a, *b;
        bool enteredA = false, enteredB = false;
        bool suspended = false;  // fixture rebuilt; touching again after the next step or exit
        bool dead = false;
        bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
    };
    // A pair that stopped touching, with handles to whatever may be gone by now.
    struct Exit {
        uint64_t sa, sb;
        Ref<Collider2D> a, b;
        Ref<GameObject> objA, objB;
        bool enteredA, enteredB;
        bool operator<(const Exit& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
    };
    enum class Moment { kEnter, kStay, kExit };

    explicit Impl(PhysicsWorld& owner) : self(&owner), world(b2Vec2(0.0f, 0.0f)) {
        world.SetAllowSleeping(false);
        // Sensors are never solved, so there is nothing for continuous collision to do.
        world.SetContinuousPhysics(false);
        world.SetContactListener(this);
    }

    ~Impl() override {
        world.SetContactListener(nullptr);
        // The scene is torn down before the world; anything left simply forgets the world.
        for (Collider2D* c : colliders) {
            c->world_ = nullptr;
            c->body_ = nullptr;
            c->fixture_ = nullptr;
        }
    }

    // Box2D callbacks: queue only, never touch game objects inside the step.
    void BeginContact(b2Contact* contact) override { Queue(contact, Kind::kBegin); }
    void EndContact(b2Contact* contact) override {
        Queue(contact, suspendEnds ? Kind::kSuspend : Kind::kEnd);
    }

    void Queue(b2Contact* contact, Kind kind) {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        if (a->serial_ > b->serial_) std::swap(a, b);
        Event& e = queue.emplace_back(Event{kind, a->serial_, b->serial_, a, b, {}, {}, {}, {}});
        if (kind == Kind::kEnd) {
            e.refA = a;
            e.refB = b;
            e.objA = a->gameObject();
            e.objB = b->gameObject();
        }
    }

    PhysicsBody& BodyFor(GameObject& object) {
        PhysicsBody*& slot = bodyOf[&object];
        if (slot) return *slot;
        auto owned = std::make_unique<PhysicsBody>();
        PhysicsBody& b = *owned;
        b.object = &object;
        const Transform& t = object.transform();
        b.position = t.position();
        b.rotation = t.rotation();
        Vector3 s = t.lossyScale();
        b.scale = {s.x, s.y};
        b2BodyDef def;
        def.type = b2_dynamicBody;
        if (Finite(b.position)) def.position.Set(b.position.x, b.position.y);
        def.angle = b.rotation.EulerZ() * kDeg2Rad;
        def.fixedRotation = true;
        def.allowSleep = false;
        def.awake = true;
        def.gravityScale = 0.0f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
        b.body = world.CreateBody(&def);
        b.index = bodies.size();
        bodies.push_back(std::move(owned));
        slot = &b;
        return b;
    }

    void DropBody(PhysicsBody& b) {
        world.DestroyBody(b.body);
        bodyOf.erase(b.object);
        size_t i = b.index;
        if (i + 1 != bodies.size()) {
            std::swap(bodies[i], bodies.back());
            bodies[i]->index = i;
        }
        bodies.pop_back();  // frees b
    }

    void Add(Collider2D& c) {
        c.world_ = self;
        c.needsBuild_ = true;
        c.index_ = colliders.size();
        colliders.push_back(&c);
        PhysicsBody& b = BodyFor(c.gameObject());
        b.colliders.push_back(&c);
        c.body_ = &b;
    }

    void Remove(Collider2D& c) {
        ++removals;
        PhysicsBody& b = *c.body_;
        if (c.fixture_) {
            b.body->DestroyFixture(AsFixture(c.fixture_));  // reports the ends of its contacts
            c.fixture_ = nullptr;
        }
        // Contacts held over a rebuild since the last dispatch end now, while both colliders
        // still exist to be named (the other one would have ended them when it left).
        for (Event& e : queue)
            if (e.kind == Kind::kSuspend && (e.sa == c.serial_ || e.sb == c.serial_)) {
                e.kind = Kind::kEnd;
                e.refA = e.a;
                e.refB = e.b;
                e.objA = e.a->gameObject();
                e.objB = e.b->gameObject();
            }
        size_t i = c.index_;
        if (i + 1 != colliders.size()) {
            colliders[i] = colliders.back();
            colliders[i]->index_ = i;
        }
        colliders.pop_back();
        b.colliders.erase(std::find(b.colliders.begin(), b.colliders.end(), &c));
        c.world_ = nullptr;
        c.body_ = nullptr;
        if (b.colliders.empty()) DropBody(b);
    }

    void Rebuild(Collider2D& c, const ColliderShape& shape) {
        ++removals;
        b2Body* body = c.body_->body;
        if (c.fixture_) {
            // Contacts of the old fixture are held, not ended: if the new shape still touches
            // after the next step the contact simply goes on.
            suspendEnds = true;
            body->DestroyFixture(AsFixture(c.fixture_));
            suspendEnds = false;
            c.fixture_ = nullptr;
        }
        c.built_ = shape;
        c.needsBuild_ = false;
        std::string why;
        if (!shape.Valid(why)) {
            Log(std::string(c.KindName()) + " on '" + c.gameObject().name() + "': " + why +
                "; it makes no trigger area");
            return;
        }
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef def;
        switch (shape.kind) {
            case ColliderShape::kCircle:
                circle.m_p.Set(shape.center.x, shape.center.y);
                circle.m_radius = shape.radius;
                def.shape = &circle;
                break;
            case ColliderShape::kBox:
                polygon.SetAsBox(shape.halfSize.x, shape.halfSize.y,
                                 b2Vec2(shape.center.x, shape.center.y), shape.angleRad);
                break;
            case ColliderShape::kPolygon: {
                b2Vec2 pts[ColliderShape::kMaxVertices];
                for (int i = 0; i < shape.count; ++i)
                    pts[i].Set(shape.vertices[i].x, shape.vertices[i].y);
                polygon.Set(pts, shape.count);
                break;
            }
        }
        if (shape.kind != ColliderShape::kCircle) {
            // The skin Box2D keeps round polygons for solving would make triggers overlap
            // slightly early; sensors are never solved, so their outline is exact.
            polygon.m_radius = 0.0f;
            def.shape = &polygon;
        }
        def.isSensor = true;
        def.density = 0.0f;
        def.filter.categoryBits = c.category_;
        def.filter.maskBits = c.mask_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixture_ = body->CreateFixture(&def);
    }

    void Sync() {
        for (auto& owned : bodies) {
            PhysicsBody& b = *owned;
            const Transform& t = b.object->transform();
            Vector3 p = t.position();
            Quaternion q = t.rotation();
            if (!(p == b.position) || !(q == b.rotation)) {
                b.position = p;
                b.rotation = q;
                if (Finite(p)) b.body->SetTransform(b2Vec2(p.x, p.y), q.EulerZ() * kDeg2Rad);
            }
            Vector3 s = t.lossyScale();
            b.scale = {s.x, s.y};
        }
        for (size_t i = 0; i < colliders.size(); ++i) {
            Collider2D& c = *colliders[i];
            ColliderShape shape;
            c.ComputeShape(c.body_->scale, shape);
            if (c.needsBuild_ || !shape.SameAs(c.built_)) Rebuild(c, shape);
        }
    }

    static uint64_t KeyHash(uint64_t sa, uint64_t sb) { return sa * 0x9e3779b97f4a7c15ull ^ sb; }
    struct KeyHasher {
        size_t operator()(const std::pair<uint64_t, uint64_t>& k) const {
            return static_cast<size_t>(KeyHash(k.first, k.second));
        }
    };

    Pair* Find(uint64_t sa, uint64_t sb) {
        auto it = pairIndex.find({sa, sb});
        return it == pairIndex.end() ? nullptr : &pairs[it->second];
    }
    void Kill(Pair& p) {
        p.dead = true;
        pairIndex.erase({p.sa, p.sb});
        ++deadPairs;
    }
    // Drops dead pairs once they are a good part of the list, keeping the order of the rest.
    void Compact() {
        if (deadPairs < 64 || deadPairs * 4 < pairs.size()) return;
        pairs.erase(
            std::remove_if(pairs.begin(), pairs.end(), [](const Pair& p) { return p.dead; }),
            pairs.end());
        deadPairs = 0;
        pairIndex.clear();
        for (uint32_t i = 0; i < pairs.size(); ++i) pairIndex[{pairs[i].sa, pairs[i].sb}] = i;
    }

    // In the world and not being destroyed. A collider has a fixture only while it is enabled on
    // an object active in the hierarchy (deactivation takes it out at once), except on an object
    // being destroyed, which stays as it was: so this also says the object is active.
    static bool Live(const Collider2D* c) {
        return c->fixture_ && !c->destroyRequested() && !c->gameObject().pendingDestroy();
    }
    static bool BeingDestroyed(const Collider2D* c) {
        return c->destroyRequested() || c->gameObject().pendingDestroy();
    }

    // Calls enter or stay on every component of `self`'s object, also disabled ones but not those
    // being destroyed. Once begun, a side is told whole (so each of its components can pair the
    // exit with the enter) unless its object is deactivated or either object is destroyed
    // meanwhile. Deactivating an object takes its colliders out of the world, which counts in
    // `removals`, so the walk up the hierarchy is repeated only after such a change.
    void DeliverLive(Moment m, Collider2D* self, Collider2D* other) {
        GameObject& o = self->gameObject();
        if (o.contactReceivers() == 0) return;
        GameObject& them = other->gameObject();
        uint64_t seen = removals;
        for (size_t i = 0; i < o.components().size(); ++i) {
            if (o.pendingDestroy() || them.pendingDestroy() || other->destroyRequested()) return;
            if (removals != seen) {
                if (!o.activeInHierarchy()) return;
                seen = removals;
            }
            Component& comp = *o.components()[i];
            if (comp.destroyRequested() || !comp.receivesContacts()) continue;
            if (m == Moment::kEnter)
                comp.OnTriggerEnter2D(*other);
            else
                comp.OnTriggerStay2D(*other);
        }
    }

    // Calls exit on every component of `self` (but those being destroyed), while it is live and
    // active and the other collider still exists and is not being destroyed (it may be off or
    // inactive).
    static void DeliverExit(const Ref<GameObject>& self, const Ref<Collider2D>& other) {
        GameObject* o = self.Get();
        if (!o || o->contactReceivers() == 0) return;
        for (size_t i = 0; i < o->components().size(); ++i) {
            if (o->pendingDestroy() || !o->activeInHierarchy()) return;
            Collider2D* c = other.Get();
            if (!c || BeingDestroyed(c)) return;
            Component& comp = *o->components()[i];
            if (!comp.destroyRequested() && comp.receivesContacts()) comp.OnTriggerExit2D(*c);
        }
    }

    void Dispatch() {
        batch.clear();
        batch.swap(queue);  // reports from the handlers below go to the next dispatch
        exits.clear();
        suspendedNow.clear();
        const size_t before = pairs.size();
        for (Event& e : batch) {
            Pair* p = Find(e.sa, e.sb);
            switch (e.kind) {
                case Kind::kBegin:
                    if (p) {
                        p->suspended = false;
                    } else {
                        pairIndex[{e.sa, e.sb}] = static_cast<uint32_t>(pairs.size());
                        pairs.push_back({e.sa, e.sb, e.a, e.b});
                    }
                    break;
                case Kind::kSuspend:
                    if (p) {
                        p->suspended = true;
                        suspendedNow.push_back(static_cast<uint32_t>(p - pairs.data()));
                    }
                    break;
                case Kind::kEnd:
                    if (p) {
                        if (p->enteredA || p->enteredB)
                            exits.push_back({e.sa, e.sb, std::move(e.refA), std::move(e.refB),
                                             std::move(e.objA), std::move(e.objB), p->enteredA,
                                             p->enteredB});
                        Kill(*p);
                    }
                    break;
            }
        }
        batch.clear();
        for (uint32_t i : suspendedNow) {
            Pair& p = pairs[i];
            if (!p.dead && p.suspended) {  // rebuilt and no longer touching
                if (p.enteredA || p.enteredB)
                    exits.push_back({p.sa, p.sb, p.a, p.b, p.a->gameObject(), p.b->gameObject(),
                                     p.enteredA, p.enteredB});
                Kill(p);
            }
        }
        // The pairs that began in this step, in collider creation order.
        std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(before), pairs.end());
        for (size_t i = before; i < pairs.size(); ++i)
            if (!pairs[i].dead) pairIndex[{pairs[i].sa, pairs[i].sb}] = static_cast<uint32_t>(i);
        std::sort(exits.begin(), exits.end());

        for (const Exit& x : exits) {
            if (x.enteredA) DeliverExit(x.objA, x.b);
            if (x.enteredB) DeliverExit(x.objB, x.a);
        }
        exits.clear();
        // Handlers cannot add pairs, so indices and references below stay valid.
        for (size_t i = before; i < pairs.size(); ++i) {
            Pair& p = pairs[i];
            if (p.dead) continue;
            if (Live(p.a) && Live(p.b)) {
                p.enteredA = true;
                DeliverLive(Moment::kEnter, p.a, p.b);
            }
            if (Live(p.a) && Live(p.b)) {
                p.enteredB = true;
                DeliverLive(Moment::kEnter, p.b, p.a);
            }
        }
        for (size_t i = 0; i < before; ++i) {
            const Pair& p = pairs[i];
            if (p.dead) continue;
            if (p.enteredA && Live(p.a) && Live(p.b)) DeliverLive(Moment::kStay, p.a, p.b);
            if (p.enteredB && Live(p.a) && Live(p.b)) DeliverLive(Moment::kStay, p.b, p.a);
        }
        Compact();
    }

    // Every fixture whose fat box overlaps `box` and passes `test`, skipping colliders being
    // destroyed.
    template <class Test>
    void Query(const b2AABB& box, Test&& test, std::vector<Collider2D*>& out) {
        struct Callback final : b2QueryCallback {
            std::vector<b2Fixture*>* hits;
            bool ReportFixture(b2Fixture* f) override {
                hits->push_back(f);
                return true;
            }
        } cb;
        hits.clear();
        cb.hits = &hits;
        world.QueryAABB(&cb, box);
        for (b2Fixture* f : hits) {
            Collider2D* c = ColliderOf(f);
            if (c && !BeingDestroyed(c) && test(*f)) out.push_back(c);
        }
        std::sort(out.begin(), out.end(),
                  [](const Collider2D* x, const Collider2D* y) { return x->serial_ < y->serial_; });
    }

    PhysicsWorld* self;
    b2World world;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::unordered_map<const GameObject*, PhysicsBody*> bodyOf;
    std::vector<Collider2D*> colliders;  // registered, in no particular order
    bool suspendEnds = false;
    std::vector<Event> queue, batch;
    std::vector<Pair> pairs;  // touching (or dead, until compacted), in the order they began
    std::unordered_map<std::pair<uint64_t, uint64_t>, uint32_t, KeyHasher> pairIndex;  // live ones
    size_t deadPairs = 0;
    std::vector<Exit> exits;
    std::vector<uint32_t> suspendedNow;
    uint64_t removals = 0;  // fixtures taken out so far, to notice handlers doing so
    std::vector<b2Fixture*> hits;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    impl_->Sync();
    // Sensors need no solving: one velocity and one position iteration.
    impl_->world.Step(dt, 1, 1);
}

void PhysicsWorld::DispatchContacts() {
    impl_->Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

void PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& out) {
    out.clear();
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius) ||
        radius < 0)
        return;
    impl_->Sync();
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at(b2Vec2(center.x, center.y), b2Rot(0.0f));
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    impl_->Query(
        box,
        [&](const b2Fixture& f) {
            return b2TestOverlap(&circle, 0, f.GetShape(), 0, at, f.GetBody()->GetTransform());
        },
        out);
}

void PhysicsWorld::OverlapPoint(Vector2 point, std::vector<Collider2D*>& out) {
    out.clear();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    impl_->Sync();
    b2AABB box;
    box.lowerBound.Set(point.x, point.y);
    box.upperBound.Set(point.x, point.y);
    b2Vec2 p(point.x, point.y);
    impl_->Query(
        box, [&](const b2Fixture& f) { return f.TestPoint(p); }, out);
}

size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}
size_t PhysicsWorld::touchingPairCount() const {
    return impl_->pairIndex.size();
}

void PhysicsWorld::Add(Collider2D& c) {
    impl_->Add(c);
}
void PhysicsWorld::Remove(Collider2D& c) {
    impl_->Remove(c);
}

bool PhysicsWorld::TestPoint(Collider2D& c, Vector2 point) {
    impl_->Sync();
    return c.fixture_ && AsFixture(c.fixture_)->TestPoint(b2Vec2(point.x, point.y));
}

Bounds PhysicsWorld::BoundsOf(Collider2D& c) {
    impl_->Sync();
    if (!c.fixture_) return {c.transform().TransformPoint(c.offset), {}};
    b2Fixture* f = AsFixture(c.fixture_);
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
    b2Vec2 mid = box.GetCenter(), ext = box.GetExtents();
    return {{mid.x, mid.y, 0}, {ext.x * 2, ext.y * 2, 0}};
}

}  // namespace dw
