#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/log.h"
#include "platform/physics/collider_2d.h"

namespace dw {

struct PhysicsProxy;

// A point of a placed shape, in doubles for the quick overlap answers.
struct PhysicsPoint {
    double x, y;
};

// The placement of one object that has colliders in the world.
struct PhysicsBody {
    GameObject* object = nullptr;
    std::vector<Collider2D*> colliders;
    // The placement last taken from the object, to take it again only on change.
    Vector3 position{};
    Quaternion rotation{};
    Vector2 scale{1, 1};
    b2Transform xf;    // where the shapes stand
    size_t index = 0;  // position in Impl::bodies
};

// A collider with a valid shape in the world: its Box2D shape and its leaf in the broad-phase
// tree of its contact groups.
struct PhysicsProxy {
    Collider2D* collider = nullptr;
    PhysicsBody* body = nullptr;
    b2CircleShape circle;
    b2PolygonShape polygon;
    bool isCircle = true;
    int tree = -1;  // index into Impl::trees
    int32_t id = b2_nullNode;
    // A circle round the whole shape in its object's frame (a circle's own, or a polygon's
    // centroid and farthest corner), for the quick answers of the overlap test.
    b2Vec2 boundCenter{0, 0};
    float boundRadius = 0;
    // Where the shape stands, brought up to date on first use after each placement: the bounding
    // circle's centre and a polygon's corners and edge normals.
    bool placedStale = true;
    PhysicsPoint placedCenter{0, 0};
    PhysicsPoint placedVertices[b2_maxPolygonVertices];
    PhysicsPoint placedNormals[b2_maxPolygonVertices];
    bool changed = false;       // moved, reshaped or regrouped since its contacts were tested
    bool inMoveBuffer = false;  // its fat box moved: look for new candidate pairs
    std::vector<struct PhysicsContact*> contacts;
    size_t index = 0;  // position in Impl::proxies

    const b2Shape& shape() const {
        return isCircle ? static_cast<const b2Shape&>(circle)
                        : static_cast<const b2Shape&>(polygon);
    }
};

// A candidate pair: two proxies of different objects whose groups meet and whose fat boxes
// overlap, as Box2D keeps a contact; `touching` is the exact overlap at the last step.
struct PhysicsContact {
    PhysicsProxy* a;  // the earlier created collider
    PhysicsProxy* b;
    uint32_t inA = 0, inB = 0;  // positions in a's and b's contact lists
    bool touching = false;
    size_t index = 0;  // position in Impl::contacts
};

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
b2Transform PlacementOf(Vector3 p, Quaternion q) {
    b2Transform xf;
    xf.Set(Finite(p) ? b2Vec2(p.x, p.y) : b2Vec2(0, 0), q.EulerZ() * kDeg2Rad);
    return xf;
}

// ---- the overlap test ------------------------------------------------------------------------
//
// b2TestOverlap (GJK in floats, touching below ten float epsilons of distance) is the rule, but
// most pairs are far from the boundary: clearly apart or clearly overlapping. Those are settled
// here in doubles, with a margin far beyond the rounding of either computation; only pairs within
// the margin of touching are handed to b2TestOverlap. So the answer is always b2TestOverlap's.

enum class PwAnswer : uint8_t { kApart, kTouching, kTooClose };

PhysicsPoint PwToWorld(const b2Transform& xf, b2Vec2 v) {
    const double c = xf.q.c, s = xf.q.s;
    return {c * v.x - s * v.y + xf.p.x, s * v.x + c * v.y + xf.p.y};
}
PhysicsPoint PwRotate(const b2Rot& q, b2Vec2 v) {
    const double c = q.c, s = q.s;
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
// Brings the proxy's placed points up to date with its object's placement.
const PhysicsProxy& PwPlaced(PhysicsProxy& p) {
    if (!p.placedStale) return p;
    p.placedStale = false;
    const b2Transform& xf = p.body->xf;
    p.placedCenter = PwToWorld(xf, p.boundCenter);
    if (!p.isCircle)
        for (int i = 0; i < p.polygon.m_count; ++i) {
            p.placedVertices[i] = PwToWorld(xf, p.polygon.m_vertices[i]);
            p.placedNormals[i] = PwRotate(xf.q, p.polygon.m_normals[i]);
        }
    return p;
}
// A margin for the figures involved: a ten-thousandth of their size, at least that of a unit.
double PwMargin(PhysicsPoint a, PhysicsPoint b, double extent) {
    return 1e-4 * (1 + std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) + extent);
}
PwAnswer PwCompare(double distance, double reach, double margin) {
    if (distance > reach + margin) return PwAnswer::kApart;
    if (distance < reach - margin) return PwAnswer::kTouching;
    return PwAnswer::kTooClose;  // also for NaN
}

// A circle against a polygon: the distance from the circle's centre to the outline (0 inside).
PwAnswer PwCirclePolygon(const PhysicsProxy& circle, const PhysicsProxy& poly, double margin) {
    const int n = poly.polygon.m_count;
    const PhysicsPoint c = circle.placedCenter;
    const PhysicsPoint* v = poly.placedVertices;
    const PhysicsPoint* normal = poly.placedNormals;
    bool inside = true;
    for (int i = 0; i < n; ++i)
        if (normal[i].x * (c.x - v[i].x) + normal[i].y * (c.y - v[i].y) > 0) inside = false;
    double distance = 0;
    if (!inside) {
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < n; ++i) {
            const PhysicsPoint w = v[i + 1 < n ? i + 1 : 0];
            const double ex = w.x - v[i].x, ey = w.y - v[i].y;
            const double px = c.x - v[i].x, py = c.y - v[i].y;
            const double len2 = ex * ex + ey * ey;
            const double t = std::clamp(len2 > 0 ? (px * ex + py * ey) / len2 : 0.0, 0.0, 1.0);
            const double dx = px - t * ex, dy = py - t * ey;
            best = std::min(best, dx * dx + dy * dy);
        }
        distance = std::sqrt(best);
    }
    return PwCompare(distance, circle.circle.m_radius, margin);
}

// The largest separation of `other`'s corners from `own` along one of `own`'s edge normals.
double PwSeparation(const PhysicsProxy& own, const PhysicsProxy& other) {
    double most = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < own.polygon.m_count; ++i) {
        const PhysicsPoint n = own.placedNormals[i], v = own.placedVertices[i];
        double least = std::numeric_limits<double>::infinity();
        for (int j = 0; j < other.polygon.m_count; ++j) {
            const PhysicsPoint w = other.placedVertices[j];
            least = std::min(least, n.x * (w.x - v.x) + n.y * (w.y - v.y));
        }
        most = std::max(most, least);
    }
    return most;
}

// Two polygons by separating axes: the largest separation along an edge normal of either is at
// most their distance, and both overlap when every axis shows them overlapping.
PwAnswer PwPolygonPolygon(const PhysicsProxy& a, const PhysicsProxy& b, double margin) {
    return PwCompare(std::max(PwSeparation(a, b), PwSeparation(b, a)), 0, margin);
}

bool PhysicsProxiesOverlap(PhysicsProxy& pa, PhysicsProxy& pb) {
    const PhysicsProxy& a = PwPlaced(pa);
    const PhysicsProxy& b = PwPlaced(pb);
    // Bounding circles far apart: no shapes inside them can touch.
    const PhysicsPoint ca = a.placedCenter, cb = b.placedCenter;
    const double reach = static_cast<double>(a.boundRadius) + b.boundRadius;
    const double dx = cb.x - ca.x, dy = cb.y - ca.y;
    // Covers every figure of the tests below (the shapes lie within their bounding circles) and
    // of Box2D's, which places the shapes from their objects' positions.
    const PhysicsPoint oa{a.body->xf.p.x, a.body->xf.p.y}, ob{b.body->xf.p.x, b.body->xf.p.y};
    const double margin = PwMargin(ca, cb, 2.0 * reach) + PwMargin(oa, ob, 0);
    PwAnswer answer = PwCompare(std::sqrt(dx * dx + dy * dy), reach, margin);
    if (answer == PwAnswer::kApart) return false;
    if (!(a.isCircle && b.isCircle)) {
        if (a.isCircle)
            answer = PwCirclePolygon(a, b, margin);
        else if (b.isCircle)
            answer = PwCirclePolygon(b, a, margin);
        else
            answer = PwPolygonPolygon(a, b, margin);
    }
    if (answer != PwAnswer::kTooClose) return answer == PwAnswer::kTouching;
    return b2TestOverlap(&a.shape(), 0, &b.shape(), 0, a.body->xf, b.body->xf);
}

bool Meet(const Collider2D& a, const Collider2D& b) {
    return (a.contactMask() & b.contactCategory()) != 0 &&
           (a.contactCategory() & b.contactMask()) != 0;
}

}  // namespace

// The world is Box2D's broad phase and overlap test without a b2World: sensors are never solved,
// so a full world step (islands, integration, their timers) is work without a result. Every
// contact group pair (category, mask) has its own dynamic tree, and a moved collider looks for
// new pairs only in the trees whose groups meet its own, so colliders of a group that refuses
// itself (a crowd of enemies on one spot) never even become candidates of each other. A pair is
// touching when b2TestOverlap says so for the shapes where their objects stand at the step, which
// is Box2D's rule for sensors; pairs are tested again only when one side moved or changed.
struct PhysicsWorld::Impl {
    enum class Kind : uint8_t { kBegin, kEnd };
    // A contact report, with the pair ordered by collider creation. An end also holds handles, as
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
    struct Tree {
        uint16_t category, mask;
        b2DynamicTree tree;
    };

    explicit Impl(PhysicsWorld& owner) : self(&owner) {}

    ~Impl() {
        // The scene is torn down before the world; anything left simply forgets the world.
        for (Collider2D* c : colliders) {
            c->world_ = nullptr;
            c->body_ = nullptr;
            c->proxy_ = nullptr;
        }
    }

    static PhysicsProxy* ProxyOf(const Collider2D& c) {
        return static_cast<PhysicsProxy*>(c.proxy_);
    }

    void Queue(Kind kind, PhysicsProxy& pa, PhysicsProxy& pb) {
        Collider2D* a = pa.collider;
        Collider2D* b = pb.collider;
        Event& e = queue.emplace_back(Event{kind, a->serial_, b->serial_, a, b, {}, {}, {}, {}});
        if (kind == Kind::kEnd) {
            e.refA = a;
            e.refB = b;
            e.objA = a->gameObject();
            e.objB = b->gameObject();
        }
    }

    // ---- bodies and colliders ----------------------------------------------------------------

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
        b.xf = PlacementOf(b.position, b.rotation);
        b.index = bodies.size();
        bodies.push_back(std::move(owned));
        slot = &b;
        return b;
    }

    void DropBody(PhysicsBody& b) {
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
        if (PhysicsProxy* p = ProxyOf(c)) DropProxy(*p);  // reports the ends of its contacts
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

    // ---- the broad phase ---------------------------------------------------------------------

    int TreeFor(uint16_t category, uint16_t mask) {
        for (size_t i = 0; i < trees.size(); ++i)
            if (trees[i]->category == category && trees[i]->mask == mask)
                return static_cast<int>(i);
        auto t = std::make_unique<Tree>();
        t->category = category;
        t->mask = mask;
        trees.push_back(std::move(t));
        return static_cast<int>(trees.size() - 1);
    }

    b2AABB BoxOf(const PhysicsProxy& p) const {
        b2AABB box;
        p.shape().ComputeAABB(&box, p.body->xf, 0);
        return box;
    }

    void Moved(PhysicsProxy& p) {
        if (p.inMoveBuffer) return;
        p.inMoveBuffer = true;
        moveBuffer.push_back(&p);
    }

    // Puts the proxy's leaf in the tree of its collider's groups, where its shape now stands.
    // Objects are placed, not moved, so the fat box predicts no motion (as after Box2D's
    // SetTransform).
    void Place(PhysicsProxy& p) {
        p.changed = true;
        p.placedStale = true;
        b2AABB box = BoxOf(p);
        int tree = TreeFor(p.collider->category_, p.collider->mask_);
        if (p.tree != tree) {
            if (p.id != b2_nullNode) trees[static_cast<size_t>(p.tree)]->tree.DestroyProxy(p.id);
            p.tree = tree;
            p.id = trees[static_cast<size_t>(tree)]->tree.CreateProxy(box, &p);
            Moved(p);
        } else if (trees[static_cast<size_t>(tree)]->tree.MoveProxy(p.id, box, b2Vec2(0, 0))) {
            Moved(p);
        }
    }

    static uint32_t& SlotIn(PhysicsContact& k, const PhysicsProxy& side) {
        return &side == k.a ? k.inA : k.inB;
    }
    // Unlinks the contact from `side`'s list in constant time (a crowd's ground has them all).
    static void Unlink(PhysicsContact& k, PhysicsProxy& side) {
        auto& list = side.contacts;
        uint32_t at = SlotIn(k, side);
        PhysicsContact* last = list.back();
        list[at] = last;
        SlotIn(*last, side) = at;
        list.pop_back();
    }
    void DestroyContact(PhysicsContact* k) {
        Unlink(*k, *k->a);
        Unlink(*k, *k->b);
        size_t i = k->index;
        if (i + 1 != contacts.size()) {
            std::swap(contacts[i], contacts.back());
            contacts[i]->index = i;
        }
        contacts.pop_back();  // frees k
    }

    // Takes the collider's shape out of the world, ending its contacts at once.
    void DropProxy(PhysicsProxy& p) {
        while (!p.contacts.empty()) {
            PhysicsContact* k = p.contacts.back();
            if (k->touching) Queue(Kind::kEnd, *k->a, *k->b);
            DestroyContact(k);
        }
        if (p.inMoveBuffer) moveBuffer.erase(std::find(moveBuffer.begin(), moveBuffer.end(), &p));
        trees[static_cast<size_t>(p.tree)]->tree.DestroyProxy(p.id);
        p.collider->proxy_ = nullptr;
        size_t i = p.index;
        if (i + 1 != proxies.size()) {
            std::swap(proxies[i], proxies.back());
            proxies[i]->index = i;
        }
        proxies.pop_back();  // frees p
    }

    void Rebuild(Collider2D& c, const ColliderShape& shape) {
        ++removals;
        c.built_ = shape;
        c.needsBuild_ = false;
        std::string why;
        if (!shape.Valid(why)) {
            Log(std::string(c.KindName()) + " on '" + c.gameObject().name() + "': " + why +
                "; it makes no trigger area");
            if (PhysicsProxy* p = ProxyOf(c)) DropProxy(*p);
            return;
        }
        PhysicsProxy* p = ProxyOf(c);
        if (!p) {
            auto owned = std::make_unique<PhysicsProxy>();
            p = owned.get();
            p->collider = &c;
            p->body = c.body_;
            p->index = proxies.size();
            proxies.push_back(std::move(owned));
            c.proxy_ = p;
        }
        // A new shape for a collider already in the world keeps its contacts: they are tested
        // again at the next step and go on when it still touches.
        switch (shape.kind) {
            case ColliderShape::kCircle:
                p->isCircle = true;
                p->circle.m_p.Set(shape.center.x, shape.center.y);
                p->circle.m_radius = shape.radius;
                break;
            case ColliderShape::kBox:
                p->isCircle = false;
                p->polygon.SetAsBox(shape.halfSize.x, shape.halfSize.y,
                                    b2Vec2(shape.center.x, shape.center.y), shape.angleRad);
                break;
            case ColliderShape::kPolygon: {
                p->isCircle = false;
                b2Vec2 pts[ColliderShape::kMaxVertices];
                for (int i = 0; i < shape.count; ++i)
                    pts[i].Set(shape.vertices[i].x, shape.vertices[i].y);
                p->polygon.Set(pts, shape.count);
                break;
            }
        }
        // The skin Box2D keeps round polygons for solving would make triggers overlap slightly
        // early; sensors are never solved, so their outline is exact.
        if (p->isCircle) {
            p->boundCenter = p->circle.m_p;
            p->boundRadius = p->circle.m_radius;
        } else {
            p->polygon.m_radius = 0.0f;
            p->boundCenter = p->polygon.m_centroid;
            p->boundRadius = 0;
            for (int i = 0; i < p->polygon.m_count; ++i)
                p->boundRadius =
                    std::max(p->boundRadius, b2Distance(p->polygon.m_vertices[i], p->boundCenter));
        }
        Place(*p);
    }

    // Takes every moved object's placement, and rebuilds a shape only when its collider's shape
    // fields, or its object's scale, changed.
    void Sync() {
        for (auto& owned : bodies) {
            PhysicsBody& b = *owned;
            const Transform& t = b.object->transform();
            Vector3 p = t.position();
            Quaternion q = t.rotation();
            if (!(p == b.position) || !(q == b.rotation)) {
                b.position = p;
                b.rotation = q;
                if (Finite(p)) {
                    b.xf = PlacementOf(p, q);
                    for (Collider2D* c : b.colliders)
                        if (PhysicsProxy* proxy = ProxyOf(*c)) Place(*proxy);
                }
            }
            Vector3 s = t.lossyScale();
            Vector2 scale{s.x, s.y};
            const bool rescaled = !(scale.x == b.scale.x && scale.y == b.scale.y);
            b.scale = scale;
            for (size_t i = 0; i < b.colliders.size(); ++i) {
                Collider2D& c = *b.colliders[i];
                // Evaluated always, so the collider keeps its fields for the next comparison.
                const bool edited = c.TakeShapeFields();
                if (!c.needsBuild_ && !rescaled && !edited) continue;
                ColliderShape shape;
                c.ComputeShape(scale, shape);
                if (c.needsBuild_ || !shape.SameAs(c.built_)) Rebuild(c, shape);
            }
        }
    }

    // New candidate pairs for the leaves whose fat boxes moved, from the trees whose groups meet.
    // A pair of two moved leaves is taken from the query of the earlier created one only.
    void UpdatePairs() {
        for (PhysicsProxy* p : moveBuffer) {
            const Collider2D& c = *p->collider;
            const b2AABB& fat = trees[static_cast<size_t>(p->tree)]->tree.GetFatAABB(p->id);
            for (auto& t : trees) {
                if ((c.mask_ & t->category) == 0 || (c.category_ & t->mask) == 0) continue;
                struct Callback {
                    Impl* impl;
                    PhysicsProxy* p;
                    b2DynamicTree* tree;
                    bool QueryCallback(int32_t id) {
                        auto* q = static_cast<PhysicsProxy*>(tree->GetUserData(id));
                        if (q->body == p->body) return true;
                        if (q->inMoveBuffer && q->collider->serial_ < p->collider->serial_)
                            return true;
                        impl->AddPair(*p, *q);
                        return true;
                    }
                } cb{this, p, &t->tree};
                t->tree.Query(&cb, fat);
            }
        }
        for (PhysicsProxy* p : moveBuffer) p->inMoveBuffer = false;
        moveBuffer.clear();
    }

    void AddPair(PhysicsProxy& x, PhysicsProxy& y) {
        PhysicsProxy* a = &x;
        PhysicsProxy* b = &y;
        if (a->collider->serial_ > b->collider->serial_) std::swap(a, b);
        // Known already? Looked up in the shorter of the two contact lists, as a mover has few
        // while the ground has them all.
        const PhysicsProxy* shorter = a->contacts.size() <= b->contacts.size() ? a : b;
        for (const PhysicsContact* k : shorter->contacts)
            if (k->a == a && k->b == b) return;
        // One side is in the move buffer, so changed: the pair is tested at this step.
        auto owned = std::make_unique<PhysicsContact>(PhysicsContact{a, b});
        PhysicsContact& k = *owned;
        k.index = contacts.size();
        contacts.push_back(std::move(owned));
        k.inA = static_cast<uint32_t>(a->contacts.size());
        a->contacts.push_back(&k);
        k.inB = static_cast<uint32_t>(b->contacts.size());
        b->contacts.push_back(&k);
    }

    // Tests every candidate pair one of whose sides moved or changed, and reports the pairs that
    // began or stopped touching. A pair whose fat boxes parted, or whose groups no longer meet,
    // is dropped (ending its contact if it touched).
    void Collide() {
        for (size_t i = 0; i < contacts.size();) {
            PhysicsContact& k = *contacts[i];
            PhysicsProxy& a = *k.a;
            PhysicsProxy& b = *k.b;
            if (!a.changed && !b.changed) {
                ++i;
                continue;
            }
            const b2AABB& fa = trees[static_cast<size_t>(a.tree)]->tree.GetFatAABB(a.id);
            const b2AABB& fb = trees[static_cast<size_t>(b.tree)]->tree.GetFatAABB(b.id);
            if (!b2TestOverlap(fa, fb) || !Meet(*a.collider, *b.collider)) {
                if (k.touching) Queue(Kind::kEnd, a, b);
                DestroyContact(&k);  // the last contact takes place i: test it next
                continue;
            }
            ++i;
            bool touching = PhysicsProxiesOverlap(a, b);
            if (touching == k.touching) continue;
            k.touching = touching;
            Queue(touching ? Kind::kBegin : Kind::kEnd, a, b);
        }
        for (auto& p : proxies) p->changed = false;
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

    // In the world and not being destroyed. A collider has a proxy only while it is enabled on
    // an object active in the hierarchy (deactivation takes it out at once), except on an object
    // being destroyed, which stays as it was: so this also says the object is active.
    static bool Live(const Collider2D* c) {
        return c->proxy_ && !c->destroyRequested() && !c->gameObject().pendingDestroy();
    }
    static bool Receives(const Collider2D* c) { return c->gameObject().contactReceivers() != 0; }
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
        const size_t before = pairs.size();
        for (Event& e : batch) {
            Pair* p = Find(e.sa, e.sb);
            switch (e.kind) {
                case Kind::kBegin:
                    if (!p) {
                        pairIndex[{e.sa, e.sb}] = static_cast<uint32_t>(pairs.size());
                        pairs.push_back({e.sa, e.sb, e.a, e.b});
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
            // A side whose object takes no contacts hears nothing: its checks are skipped.
            if (p.enteredA && Receives(p.a) && Live(p.a) && Live(p.b))
                DeliverLive(Moment::kStay, p.a, p.b);
            if (p.enteredB && Receives(p.b) && Live(p.a) && Live(p.b))
                DeliverLive(Moment::kStay, p.b, p.a);
        }
        Compact();
    }

    // Every collider whose fat box overlaps `box` and passes `test`, skipping colliders being
    // destroyed, in creation order.
    template <class Test>
    void Query(const b2AABB& box, Test&& test, std::vector<Collider2D*>& out) {
        for (auto& t : trees) {
            struct Callback {
                b2DynamicTree* tree;
                std::vector<PhysicsProxy*>* hits;
                bool QueryCallback(int32_t id) {
                    hits->push_back(static_cast<PhysicsProxy*>(tree->GetUserData(id)));
                    return true;
                }
            } cb{&t->tree, &hits};
            hits.clear();
            t->tree.Query(&cb, box);
            for (PhysicsProxy* p : hits) {
                Collider2D* c = p->collider;
                if (!BeingDestroyed(c) && test(*p)) out.push_back(c);
            }
        }
        std::sort(out.begin(), out.end(),
                  [](const Collider2D* x, const Collider2D* y) { return x->serial_ < y->serial_; });
    }

    PhysicsWorld* self;
    std::vector<std::unique_ptr<Tree>> trees;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::unordered_map<const GameObject*, PhysicsBody*> bodyOf;
    std::vector<Collider2D*> colliders;  // registered, in no particular order
    std::vector<std::unique_ptr<PhysicsProxy>> proxies;
    std::vector<PhysicsProxy*> moveBuffer;
    std::vector<std::unique_ptr<PhysicsContact>> contacts;  // candidate pairs, in no order
    std::vector<Event> queue, batch;
    std::vector<Pair> pairs;  // touching (or dead, until compacted), in the order they began
    std::unordered_map<std::pair<uint64_t, uint64_t>, uint32_t, KeyHasher> pairIndex;  // live ones
    size_t deadPairs = 0;
    std::vector<Exit> exits;
    uint64_t removals = 0;  // shapes taken out or rebuilt so far, to notice handlers doing so
    std::vector<PhysicsProxy*> hits;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float /*dt*/) {
    impl_->Sync();
    impl_->UpdatePairs();
    impl_->Collide();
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
        [&](const PhysicsProxy& p) {
            return b2TestOverlap(&circle, 0, &p.shape(), 0, at, p.body->xf);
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
        box, [&](const PhysicsProxy& x) { return x.shape().TestPoint(x.body->xf, p); }, out);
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
    const PhysicsProxy* p = Impl::ProxyOf(c);
    return p && p->shape().TestPoint(p->body->xf, b2Vec2(point.x, point.y));
}

Bounds PhysicsWorld::BoundsOf(Collider2D& c) {
    impl_->Sync();
    const PhysicsProxy* p = Impl::ProxyOf(c);
    if (!p) return {c.transform().TransformPoint(c.offset), {}};
    b2AABB box = impl_->BoxOf(*p);
    b2Vec2 mid = box.GetCenter(), ext = box.GetExtents();
    return {{mid.x, mid.y, 0}, {ext.x * 2, ext.y * 2, 0}};
}

}  // namespace dw
