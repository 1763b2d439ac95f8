/*
 * Holds the one definition of the interface's protected virtual destructor.
 */
#include "platform/pathengine/PathEngineContext.h"

PathEngineContext::~PathEngineContext() = default;
