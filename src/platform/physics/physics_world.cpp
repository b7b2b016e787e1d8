#include "platform/physics/physics_world.h"

namespace dw {
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DispatchContacts() {}
}  // namespace dw
