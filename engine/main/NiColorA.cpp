/*
 * The four-channel counterpart of NiColor, with alpha compared, streamed and printed too.
 */
#include "engine/main/NiColorA.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"

const NiColorA NiColorA::WHITE(1.0f, 1.0f, 1.0f, 1.0f);

bool NiColorA::operator==(const NiColorA& o) const
{
    return r == o.r && g == o.g && b == o.b && a == o.a;
}

void NiColorA::LoadBinary(NiSceneStream& stream)
{
    // Fills r, g, b and a from one address, so their declaration order is the file order.
    stream.ReadFloats(&r, 4);
}

void NiColorA::SaveBinary(NiSceneStream& stream) const
{
    stream.WriteFloats(&r, 4);
}

char* NiColorA::ViewerString(const char* label) const
{
    return NiFormatViewerString("%s = (%5.3f,%5.3f,%5.3f,%5.3f)", label, r, g, b, a);
}
