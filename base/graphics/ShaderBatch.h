#pragma once
// Scene objects of one graphic data entry drawn together with one shader. Until batches
// come none is made: nothing is batchable.
#include "base/utils/Types.h"

class ShaderBatch
{
public:
    static bool IsBatchable() { return false; }
};
