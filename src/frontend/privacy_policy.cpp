/*
 * Sends one fixed address to the platform's opener and returns its result.
 */
#include "frontend/privacy_policy.h"

#include "platform/application.h"

namespace dw {

bool PrivacyPolicy::OpenPrivacyPolicyToBrowser() {
    return Application::OpenURL(kPrivacyPolicyUrl);
}

}  // namespace dw
