#pragma once
// What the texture list remembers of one parent slot of the edited airplane or cabin: the part
// in it, its texture index (when it had one) and the logo hanging on it (empty when none).
#include "base/utils/Types.h"

struct SlotUndoRecord
{
    uint32 part = 0;
    WString partName;
    WString partFolder;
    bool hasTextureIndex = false;
    int32 textureIndex = 0;
    WString logoName;
    WString logoFolder;
    uint32 logo = 0;
};
