#include "game/objectives/ObjectivesHost.h"

// Out of line, so that the host's type information has one home.
ObjectivesHost::~ObjectivesHost() = default;
