#pragma once
// The release of a wagon's six passengers where it dies, shared by both wagons.

namespace dw {

class Enemy;

// Six times (i = 0 to 5): a passenger of the pool tagOf(i) at the wagon's position plus (u, v)
// with u and v drawn uniformly from -1 to 1, turned like the wagon about z. It joins the
// wagon's road (remaining nodes, target, the match's sandstorm), and counts as further along
// the nearer it starts to the node after the wagon's target: its distance travelled is the
// wagon's plus d(wagon, P) - d(passenger, P). A tag without a pool skips that passenger.
void ReleaseWagonPassengers(Enemy& wagon, const char* (*tagOf)(int i));

}  // namespace dw
