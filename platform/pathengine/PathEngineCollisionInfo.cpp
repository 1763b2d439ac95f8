/*
 * Gives the protected virtual destructor its single out-of-line definition.
 */
#include "platform/pathengine/PathEngineCollisionInfo.h"

PathEngineCollisionInfo::~PathEngineCollisionInfo() = default;
