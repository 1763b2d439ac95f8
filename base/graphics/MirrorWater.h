#pragma once
// The mirroring water surface and its reflection texture.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiTexture;

class MirrorWater : public Singleton<MirrorWater>
{
public:
    MirrorWater();
    ~MirrorWater() override;

    bool Initialize(uint16 textureSize)
    {
        m_usTargetSize = textureSize;
        return true;
    }
    void Release() {}
    // The game object whose surface mirrors.
    void SetMirrorObject(uint32 objectId) { m_uMirrorObjectId = objectId; }

    uint32 m_uMirrorObjectId = 0;
    // The square reflection texture and its edge in pixels; none until the pass comes.
    NiRefPtr<NiTexture> m_spRenderTarget;
    uint16 m_usTargetSize = 256;
};

MirrorWater* MIRRORWATER();
