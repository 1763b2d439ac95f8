#pragma once
// Scans the objects around an actor.
#include "base/ai/AIController.h"

class ObjectScanController : public AIController
{
};
