/*
 * Anchors the interface's protected destructor, so holders cannot delete through it.
 */
#include "platform/pathengine/PathEngineObstacleSet.h"

PathEngineObstacleSet::~PathEngineObstacleSet() = default;
