#pragma once
// Opens the game's privacy page in the system browser.

#include "platform/core/component.h"

namespace dw {

// The one address of the privacy page.
inline constexpr const char* kPrivacyPolicyUrl = "https://dunewatch.example/privacy";

class PrivacyPolicy : public Component {
  public:
    // Hands the page's address to the platform's opener, which starts the browser directly
    // (never through a shell) and only for http(s) addresses.
    static bool OpenPrivacyPolicyToBrowser();
};

}  // namespace dw
