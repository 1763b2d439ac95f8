/*
 * Anchors the protected destructor, leaving destroy() as the holder's way out.
 */
#include "platform/pathengine/PathEngineShape.h"

PathEngineShape::~PathEngineShape() = default;
