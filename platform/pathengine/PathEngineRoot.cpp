/*
 * Gives the root's virtual destructor its body; derived roots do the freeing.
 */
#include "platform/pathengine/PathEngineRoot.h"

PathEngineRoot::~PathEngineRoot() = default;
