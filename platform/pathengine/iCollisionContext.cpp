/*
 * Defines the protected destructor; holders can end a context only through destroy().
 */
#include "platform/pathengine/iCollisionContext.h"

iCollisionContext::~iCollisionContext() = default;
