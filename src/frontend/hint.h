#pragma once
// A random hint under the loading picture: the lines of the text resource "hints", one of them
// drawn afresh each time the hint's object is shown.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class Text;

class Hint : public Component {
  public:
    Ref<Text> hintText;
    std::vector<std::string> hints;

    // The hint lines of a text, split at its line feeds (a carriage return before one is
    // dropped). Every piece is an entry, so a text that ends with a line feed has an empty last
    // entry, drawn like any other: the shipped "hints" ends without one.
    static std::vector<std::string> SplitHints(std::string_view text);

    void Awake() override;
    void OnEnable() override;

    // One entry of `hints`, each equally likely; empty when there are none.
    std::string GenerateRandomHint() const;
};

}  // namespace dw
