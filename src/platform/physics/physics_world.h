#pragma once
// Trigger physics of the scene on Box2D (being written; this is the engine's entry point).

namespace dw {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    // One fixed step of `dt` seconds: copies transforms into bodies, steps, queues contacts.
    void Step(float dt);
    // Delivers the contact events of the last step to the components of both objects.
    void DispatchContacts();
};

}  // namespace dw
