#pragma once
// A headless game with helpers for trigger tests: a probe component that writes every contact
// moment into a journal ("Who.Enter(Other)"), and stepping by whole physics steps.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider_2d.h"
#include "testkit/headless_game.h"

namespace dw::testing {

using Journal = std::vector<std::string>;

// Counts physics steps: its FixedUpdate runs just before each step.
class StepCounter : public Component {
  public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class Probe : public Component {
  public:
    using Hook = std::function<void(Probe&, Collider2D&)>;
    Probe(Journal* journal, const std::map<const Collider2D*, std::string>* names,
          std::string label = "")
        : journal_(journal), names_(names), label_(std::move(label)) {}

    Hook onEnter, onStay, onExit;

    void OnTriggerEnter2D(Collider2D& other) override { Note("Enter", other, onEnter); }
    void OnTriggerStay2D(Collider2D& other) override { Note("Stay", other, onStay); }
    void OnTriggerExit2D(Collider2D& other) override { Note("Exit", other, onExit); }

  private:
    void Note(const char* moment, Collider2D& other, const Hook& hook) {
        std::string who = gameObject().name() + (label_.empty() ? "" : "/" + label_);
        auto it = names_->find(&other);
        std::string them = it != names_->end() ? it->second : other.gameObject().name();
        journal_->push_back(who + "." + moment + "(" + them + ")");
        if (hook) hook(*this, other);
    }
    Journal* journal_;
    const std::map<const Collider2D*, std::string>* names_;
    std::string label_;
};

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() { counter_ = &game.Create("StepCounter").AddComponent<StepCounter>(); }

    Scene& scene() { return game.scene(); }
    PhysicsWorld& physics() { return game.engine().physics(); }

    // An object at `position` carrying a probe.
    GameObject& Object(const std::string& name, Vector2 position, std::string probeLabel = "") {
        GameObject& o = game.Create(name);
        o.transform().SetPosition(position);
        o.AddComponent<Probe>(&journal, &names, std::move(probeLabel));
        return o;
    }
    template <class C>
    C& Add(GameObject& o, std::function<void(C&)> setup = {}, std::string label = "") {
        C& c = o.AddComponent<C>();
        if (setup) setup(c);
        if (!label.empty()) names[&c] = std::move(label);
        return c;
    }
    CircleCollider2D& Circle(GameObject& o, float radius, Vector2 offset = {}) {
        return Add<CircleCollider2D>(o, [&](CircleCollider2D& c) {
            c.radius = radius;
            c.offset = offset;
        });
    }

    // Runs 1/60 s frames until `n` more physics steps have run (never two in one frame).
    void Steps(int n = 1) {
        int target = counter_->steps + n;
        while (counter_->steps < target) game.Frame();
    }
    // The journal since the last call.
    Journal Take() {
        Journal j;
        j.swap(journal);
        return j;
    }

    Journal journal;  // declared before the game: teardown may still write to it
    std::map<const Collider2D*, std::string> names;
    HeadlessGame game;

  private:
    StepCounter* counter_ = nullptr;
};

}  // namespace dw::testing
