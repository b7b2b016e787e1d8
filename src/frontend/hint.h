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

    // The hint lines of a text: one per line, without line ends. Blank lines, and the empty
    // line after the text's final line feed, are no hints: an empty one would show a bare
    // "Hint: " under the picture.
    static std::vector<std::string> SplitHints(std::string_view text);

    void Awake() override;
    void OnEnable() override;

    // One entry of `hints`, each equally likely; empty when there are none.
    std::string GenerateRandomHint() const;
};

}  // namespace dw
