#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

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
    // A Box2D report, with the pair ordered by collider creation.
    struct Event {
        Kind kind;
        uint64_t sa, sb;
        Ref<Collider2D> a, b;
    };
    // A touching pair; each side remembers whether it was told of the contact.
    struct Pair {
        uint64_t sa, sb;
        Ref<Collider2D> a, b;
        // The objects, which may outlive a destroyed collider component and still hear the exit.
        Ref<GameObject> objA, objB;
        bool enteredA = false, enteredB = false;
        bool suspended = false;  // fixture rebuilt; touching again after the next step or exit
        bool dead = false;
        bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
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
        queue.push_back({kind, a->serial_, b->serial_, Ref<Collider2D>(a), Ref<Collider2D>(b)});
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
        PhysicsBody& b = *c.body_;
        if (c.fixture_) {
            b.body->DestroyFixture(AsFixture(c.fixture_));  // reports the ends of its contacts
            c.fixture_ = nullptr;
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

    Pair* Find(uint64_t sa, uint64_t sb) {
        for (Pair& p : pairs)
            if (p.sa == sa && p.sb == sb && !p.dead) return &p;
        for (Pair& p : fresh)
            if (p.sa == sa && p.sb == sb && !p.dead) return &p;
        return nullptr;
    }

    // In the world, on a live, active object.
    static Collider2D* Live(const Ref<Collider2D>& r) {
        Collider2D* c = r.Get();
        if (!c || !c->fixture_) return nullptr;
        const GameObject& o = c->gameObject();
        return o.pendingDestroy() || !o.activeInHierarchy() ? nullptr : c;
    }
    // Still exists and is not being destroyed (may be off or inactive).
    static Collider2D* Alive(const Ref<Collider2D>& r) {
        Collider2D* c = r.Get();
        return c && !c->gameObject().pendingDestroy() ? c : nullptr;
    }

    // Calls the moment on every component of `self`, also disabled ones, for as long as that
    // object stays live and active and the other collider stays eligible (for an exit it only
    // has to exist; for enter and stay it must still be in the world on a live, active object).
    static void Deliver(Moment m, const Ref<GameObject>& self, const Ref<Collider2D>& other) {
        GameObject* o = self.Get();
        if (!o) return;
        for (size_t i = 0; i < o->components().size(); ++i) {
            if (o->pendingDestroy() || !o->activeInHierarchy()) return;
            Collider2D* them = m == Moment::kExit ? Alive(other) : Live(other);
            if (!them) return;
            Component& comp = *o->components()[i];
            switch (m) {
                case Moment::kEnter:
                    comp.OnTriggerEnter2D(*them);
                    break;
                case Moment::kStay:
                    comp.OnTriggerStay2D(*them);
                    break;
                case Moment::kExit:
                    comp.OnTriggerExit2D(*them);
                    break;
            }
        }
    }

    void Dispatch() {
        batch.clear();
        batch.swap(queue);  // reports from the handlers below go to the next dispatch
        fresh.clear();
        exits.clear();
        for (Event& e : batch) {
            Pair* p = Find(e.sa, e.sb);
            switch (e.kind) {
                case Kind::kBegin:
                    if (p) {
                        p->suspended = false;
                    } else if (Collider2D* a = e.a.Get(), *b = e.b.Get(); a && b) {
                        fresh.push_back({e.sa, e.sb, e.a, e.b, a->gameObject(), b->gameObject()});
                    }
                    break;
                case Kind::kSuspend:
                    if (p) p->suspended = true;
                    break;
                case Kind::kEnd:
                    if (p) {
                        if (p->enteredA || p->enteredB) exits.push_back(*p);
                        p->dead = true;
                    }
                    break;
            }
        }
        batch.clear();
        for (Pair& p : pairs)
            if (!p.dead && p.suspended) {  // rebuilt and no longer touching
                if (p.enteredA || p.enteredB) exits.push_back(p);
                p.dead = true;
            }
        auto dead = [](const Pair& p) { return p.dead || p.suspended; };
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(), dead), pairs.end());
        fresh.erase(std::remove_if(fresh.begin(), fresh.end(), dead), fresh.end());
        std::sort(exits.begin(), exits.end());
        std::sort(fresh.begin(), fresh.end());

        for (const Pair& p : exits) {
            if (p.enteredA) Deliver(Moment::kExit, p.objA, p.b);
            if (p.enteredB) Deliver(Moment::kExit, p.objB, p.a);
        }
        exits.clear();
        for (Pair& p : fresh) {
            if (Live(p.a) && Live(p.b)) {
                p.enteredA = true;
                Deliver(Moment::kEnter, p.objA, p.b);
            }
            if (Live(p.a) && Live(p.b)) {
                p.enteredB = true;
                Deliver(Moment::kEnter, p.objB, p.a);
            }
        }
        for (size_t i = 0, n = pairs.size(); i < n; ++i) {
            const Pair& p = pairs[i];
            if (p.enteredA && Live(p.a) && Live(p.b)) Deliver(Moment::kStay, p.objA, p.b);
            if (p.enteredB && Live(p.a) && Live(p.b)) Deliver(Moment::kStay, p.objB, p.a);
        }
        pairs.insert(pairs.end(), fresh.begin(), fresh.end());
        fresh.clear();
    }

    // Every fixture whose fat box overlaps `box`, skipping objects being destroyed.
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
            if (c && !c->gameObject().pendingDestroy() && test(*f)) out.push_back(c);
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
    std::vector<Pair> pairs;  // touching, in the order they began
    std::vector<Pair> fresh, exits;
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
    return impl_->pairs.size();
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
