/*
 * Exact comparison, three-float streaming and viewer text for colours.
 */
#include "engine/main/NiColor.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"

const NiColor NiColor::WHITE(1.0f, 1.0f, 1.0f);
const NiColor NiColor::BLACK(0.0f, 0.0f, 0.0f);

bool NiColor::operator==(const NiColor& o) const
{
    return r == o.r && g == o.g && b == o.b;
}

void NiColor::LoadBinary(NiSceneStream& stream)
{
    // Covers r, g and b from one address, so they must stay adjacent and in this order.
    stream.ReadFloats(&r, 3);
}

void NiColor::SaveBinary(NiSceneStream& stream) const
{
    stream.WriteFloats(&r, 3);
}

char* NiColor::ViewerString(const char* label) const
{
    return NiFormatViewerString("%s = (%5.3f,%5.3f,%5.3f)", label, r, g, b);
}
