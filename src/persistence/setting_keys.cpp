/*
 * Writes zeros over the progress keys instead of deleting them, so later reads give 0 whatever
 * default the reader passes.
 */
#include "persistence/setting_keys.h"

namespace dw::settings {

void ResetProgressSettings() {
    kOutroTriggeredFromTreasury.Set(0);
    kSecondsPlayed.Set(0);
    kMummiesBullied.Set(0);
    kPyramidPointerEnabled.Set(0);
    kDlcCameraAnimPlayed.Set(0);
    kSurvivalTimePlayed.Set(0.0f);
}

}  // namespace dw::settings
