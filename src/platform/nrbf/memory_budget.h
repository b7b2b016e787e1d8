#pragma once

#include <cstddef>

namespace dw::nrbf {

// Bytes of memory a decoder may still claim. A reader of untrusted input charges every
// structure it builds against the budget before building it, so that no input, however its
// lengths and counts are forged, makes it allocate more than the budget allows.
class MemoryBudget {
  public:
    explicit MemoryBudget(size_t limit) : limit_(limit) {}

    // Claims `bytes`; false (and nothing claimed) when they would exceed the limit.
    bool Take(size_t bytes) {
        if (bytes > limit_ - used_) return false;
        used_ += bytes;
        return true;
    }
    size_t Used() const { return used_; }
    size_t Limit() const { return limit_; }

  private:
    size_t limit_;
    size_t used_ = 0;
};

}  // namespace dw::nrbf
