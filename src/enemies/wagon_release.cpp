/*
 * Places a dead wagon's six passengers around it, each with a travelled distance corrected for
 * where it lands.
 */
#include "enemies/wagon_release.h"

#include "enemies/enemy.h"
#include "platform/random.h"

namespace dw {

void ReleaseWagonPassengers(Enemy& wagon, const char* (*tagOf)(int i)) {
    const Transform& t = wagon.transform();
    const Quaternion r = Quaternion::AngleZ(t.eulerZ());
    const Vector3 at = t.position();
    // P: the node after the wagon's target, or the target itself at the last stretch.
    const Vector3 p = wagon.nodes.empty() ? wagon.target : wagon.nodes.front();
    const float wagonToP = (p.XY() - at.XY()).Magnitude();
    for (int i = 0; i < 6; ++i) {
        float u = Random::Range(-1.0f, 1.0f);
        float v = Random::Range(-1.0f, 1.0f);
        Vector3 position = at + Vector3{u, v, 0};
        Enemy* passenger = wagon.ReleasePassenger(tagOf(i), position, r);
        if (!passenger) continue;
        const float passengerToP = (p.XY() - position.XY()).Magnitude();
        // The straight-line gain towards P is credited: a wagon at 50, 3 away from P, gives a
        // passenger 2.5 away 50 + 3 - 2.5 = 50.5.
        passenger->distanceTravelled = wagon.distanceTravelled + wagonToP - passengerToP;
    }
}

}  // namespace dw
