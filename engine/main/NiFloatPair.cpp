/*
 * Streams the pair as two consecutive floats from u, so v must directly follow u.
 */
#include "engine/main/NiFloatPair.h"

#include "engine/main/NiSceneStream.h"

void NiFloatPair::LoadBinary(NiSceneStream& stream)
{
    stream.ReadFloats(&u, 2);
}

void NiFloatPair::SaveBinary(NiSceneStream& stream) const
{
    stream.WriteFloats(&u, 2);
}
