#pragma once
// The iron maiden's template, "ironMaiden": tagged "ironMaiden" (in hand), with the trap's
// picture, a small round collider and the `IronMaiden` component.

namespace dw {

struct Prefab;

const Prefab& IronMaidenPrefab();

}  // namespace dw
