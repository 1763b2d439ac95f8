#pragma once
// The mirroring water surface and its reflection texture.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class MirrorWater : public Singleton<MirrorWater>
{
public:
    bool Initialize(uint16 /*textureSize*/) { return true; }
    void Release() {}
    // The game object whose surface mirrors.
    void SetMirrorObject(uint32 objectId) { m_uMirrorObjectId = objectId; }

    uint32 m_uMirrorObjectId = 0;
};

MirrorWater* MIRRORWATER();
