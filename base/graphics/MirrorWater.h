#pragma once
// The mirroring water surface and its reflection texture.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"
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
    // The reflection for a camera heightOverWater above the water; until the pass comes
    // nothing is drawn.
    void Render(float /*heightOverWater*/) {}

    uint32 m_uMirrorObjectId = 0;
    // Switched on by the game's start-up; the reflection is rendered only when both the
    // target and the mirrored scene are ready.
    bool m_bEnabled = false;
    bool m_bTargetReady = false;
    bool m_bSceneReady = false;
    // Wanted by the current location (its environment block's "mirrorenabled").
    bool m_bLocationEnabled = true;
    // A point on the water and the water plane (a, b, c, d): n . X + d >= 0 above it.
    NiPoint3 m_kWaterPoint{0.0f, 0.0f, -200.0f};
    float m_afClipPlane[4] = {0.0f, 0.0f, 1.0f, 200.0f};
    // The square reflection texture and its edge in pixels; none until the pass comes.
    NiRefPtr<NiTexture> m_spRenderTarget;
    uint16 m_usTargetSize = 256;
};

MirrorWater* MIRRORWATER();
