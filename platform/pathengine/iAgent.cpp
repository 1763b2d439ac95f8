/*
 * Defines the destructor, protected so that holders cannot delete an agent.
 */
#include "platform/pathengine/iAgent.h"

iAgent::~iAgent() = default;
