#pragma once
// The hint lines shown between rounds: line k (from 0) is the hint before round k + 1.

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace dw {

class RoundInfo : public Component {
  public:
    std::vector<std::string> lines;

    void Start() override { Load(); }
    // Reads the "rounds_info" resource (idempotent; callers may need it before Start).
    void Load();
    // The hint for that index, or an empty text outside the lines.
    std::string GetRoundsInfo(int roundNumber);

  private:
    bool loaded_ = false;
};

}  // namespace dw
