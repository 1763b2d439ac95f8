#include "engine/collision/NiBoundingVolume.h"

#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/main/NiSceneStream.h"

NiBoundingVolume::~NiBoundingVolume() = default;

void NiBoundingVolume::LoadBinary(NiSceneStream&) {}

void NiBoundingVolume::SaveBinary(NiSceneStream& stream) const
{
    stream.WriteU32(static_cast<std::uint32_t>(Type()));
}

NiBoundingVolume* NiBoundingVolume::CreateFromStream(NiSceneStream& stream)
{
    std::uint32_t kind = 0;
    stream.ReadU32(kind);
    if (stream.IsShortRead())
        return nullptr;
    NiBoundingVolume* volume = nullptr;
    switch (kind)
    {
    case SPHERE_BV:
        volume = new NiSphereBV;
        break;
    case BOX_BV:
        volume = new NiBoxBV;
        break;
    case CAPSULE_BV:
        volume = new NiCapsuleBV;
        break;
    case LEGACY_BV:
        return CreateFromLegacyStream(stream);
    case UNION_BV:
        volume = new NiUnionBV;
        break;
    case HALFSPACE_BV:
        volume = new NiHalfSpaceBV;
        break;
    default:
        return nullptr;
    }
    volume->LoadBinary(stream);
    if (stream.IsShortRead())
    {
        delete volume;
        return nullptr;
    }
    return volume;
}

NiBoundingVolume* NiBoundingVolume::CreateFromLegacyStream(NiSceneStream& stream)
{
    float values[12] = {};
    stream.ReadFloats(values, 12);
    if (stream.IsShortRead())
        return nullptr;
    // Centre is point A, radius the last of the three trailing floats.
    return new NiSphereBV(values[11], NiPoint3(values[0], values[1], values[2]));
}
