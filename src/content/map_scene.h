#pragma once
// Builds a map scene from its map file: the world (ground, roads, water, buildings, the road
// areas and spawn points), the match objects on "MainController" and the in-match interface.

#include <string>

#include "content/map_file.h"

namespace dw {

class Scene;

// Builds the scene of a map into `scene` (which the engine has just cleared).
void BuildMapScene(Scene& scene, const MapFile& map);
// Registers every shipped map under its name. A map file that fails to load is reported in
// `error` (the first one) and not registered; the result says whether all loaded.
bool RegisterMapScenes(std::string* error);

}  // namespace dw
