/*
 * Anchors the protected destructor; a holder's delete would not compile.
 */
#include "platform/pathengine/PathEnginePath.h"

PathEnginePath::~PathEnginePath() = default;
