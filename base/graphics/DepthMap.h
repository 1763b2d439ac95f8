#pragma once
// The scene's depth from a camera in a one-channel 16-bit float texture of screen size,
// with that camera's view-projection and its inverse, for the post-processing effects.
// The graphics system starts it, draws it when depth effects are on and passes device loss
// and reset on; failures answer false and leave it released.
#include <memory>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiCamera;
class NiDX9TextureRenderTarget;
class NiTexture;

class DepthMap : public Singleton<DepthMap>
{
public:
    static constexpr uint32 kBitsPerTexel = 40;

    DepthMap();
    ~DepthMap() override;

    // Release, the size kept, Create.
    bool Initialize(int32 width, int32 height);
    // Texture and target; sizes raised to powers of two where the device needs them.
    bool Create();
    void Release();
    // One depth pass from camera, when enabled.
    void Update(NiCamera* camera);
    bool OnDeviceReset(bool lost);

    NiTexture* GetDepthTexture() const;
    NiDX9TextureRenderTarget* GetTarget() const { return m_pTarget.get(); }

    int32 m_iWidth = -1;
    int32 m_iHeight = -1;
    int32 m_iFormat = -1;
    // The per-frame update runs (the depth effects are on).
    bool m_bNeeded = false;
    // Texture and target exist.
    bool m_bInitialized = false;
    bool m_bDeviceLost = false;
    float m_afViewProj[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float m_afViewProjInv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

private:
    bool CreateMap(bool rewrap);

    std::unique_ptr<NiDX9TextureRenderTarget> m_pTarget;
    NiRefPtr<NiTexture> m_spTexture;
};

DepthMap* DEPTHMAP();
