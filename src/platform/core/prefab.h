#pragma once
// A template: a name plus a builder that creates the object tree and wires its components.
// Instantiate names the root "<name>(Clone)"; the builder names the children.

#include <functional>
#include <string>

namespace dw {

class GameObject;

struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace dw
