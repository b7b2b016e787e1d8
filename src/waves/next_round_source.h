#pragma once
// What may choose the round that the next round start plays, found on the object the match
// controller holds as its developer panel. The round controller asks it at every round start.

namespace dw {

class NextRoundSource {
  public:
    virtual ~NextRoundSource() = default;
    // The round the next start plays instead of its own, or 0 to leave the order alone.
    virtual int GetInputFieldRound() const = 0;
};

}  // namespace dw
