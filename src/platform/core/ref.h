#pragma once
// Non-owning handles that can tell when their object is gone.
//
// Scenes own their objects and objects own their components; everyone else keeps a Ref. A Ref
// reads as none once its object has been destroyed (at the end of the frame in which Destroy was
// called), so a tower's target or an enemy's source of fire never dangles.

#include <memory>

namespace dw {

// Base of everything a Ref can point at. The token dies with the object.
class Tracked {
  public:
    Tracked() : life_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;
    std::weak_ptr<char> LifeToken() const { return life_; }

  private:
    std::shared_ptr<char> life_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    Ref(T* p) : ptr_(p), life_(p ? p->LifeToken() : std::weak_ptr<char>{}) {}  // NOLINT
    Ref(T& p) : Ref(&p) {}                                                     // NOLINT
    template <class U>
    Ref(const Ref<U>& o)
        : ptr_(o.Get()), life_(o.ptr_ ? o.life_ : std::weak_ptr<char>{}) {}  // NOLINT

    // The object, or nullptr when there is none or it has been destroyed.
    T* Get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { *this = Ref(); }

  private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace dw
