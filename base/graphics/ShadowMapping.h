#pragma once
// The shadow map: the scene drawn from the master light into a two-channel render-target
// texture (the first of three formats the device can render to), blurred with a separable
// filter over the part of the map its casters reach, with the light's view-projection kept
// for the scene shaders. The light camera is
// orthographic and fitted each frame around the part of the view frustum within the
// maximum shadow distance. The map is drawn again only when what it shows may have changed
// (the light camera, the casters' placements, shapes and shaders, the features); otherwise
// the last one is kept. The graphics system starts it, drives it once a frame and passes
// device loss and reset on; it never throws on device trouble.
#include <memory>
#include <vector>

#include "base/graphics/VisibleAreaWalker.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"
#include "platform/d3d9/D3D9Types.h"

class BlurPass;
class GameObject;
class IDirect3DDevice9;
class IDirect3DTexture9;
class NiBoundSphere;
class NiCamera;
class NiDX9TextureRenderTarget;
class NiTexture;

class ShadowMapping : public Singleton<ShadowMapping>, public VisibleAreaWalker
{
public:
    struct Format
    {
        D3DFORMAT format;
        // Colour plus 24 bits of depth, for the texture-memory statistics.
        uint32 bitsPerTexel;
    };
    static constexpr int32 kFormatCount = 3;
    static const Format kFormats[kFormatCount];
    static constexpr uint32 kFallbackSize = 2048;

    ShadowMapping();
    ~ShadowMapping() override;

    bool IsSupported() const;
    // Both square textures of size texels (2048 when size cannot be had), targets, filters
    // and the settings of "graphicsettings". False leaves everything released.
    bool Initialize(uint32 size);
    void Release();
    // One shadow pass and its blur rounds, when enabled and the scene key differs from the
    // last drawn map's; a pass that drew nothing needs no blur.
    void UpdateShadowMap();
    // The light camera around the view frustum up to the maximum distance; only for a
    // directional master light.
    void FitLightCamera(NiCamera* view, GameObject* cameraObject);
    // One horizontal and one vertical filter pass.
    void BlurShadowMap();
    // lost: device data go; after the reset both maps are made again. False on failure.
    bool OnDeviceReset(bool lost);
    // A size x size render-target texture; failures logged by their kind.
    IDirect3DTexture9* CreateShadowMapTexture(IDirect3DDevice9* device, D3DFORMAT format, uint32 size);

    bool IsTriangleCulled(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) override;
    void AddTriangle(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) override;

    NiTexture* GetShadowTexture() const;
    NiCamera* GetLightCamera() const { return m_spLightCamera; }
    NiDX9TextureRenderTarget* GetShadowTarget() const { return m_pShadowTarget.get(); }
    NiDX9TextureRenderTarget* GetBlurTarget() const { return m_pBlurTarget.get(); }
    BlurPass* GetFilter(bool horizontal) const { return horizontal ? m_pFilterH.get() : m_pFilterV.get(); }
    // Triangles AddTriangle has counted in this process.
    static uint32 GetTriangleCount();

    int32 m_iFormat = -1;
    uint32 m_uiMapSize = 1024;
    float m_fMaxDistance = 3000.0f;
    bool m_bEnabled = false;
    bool m_bInitialized = false;
    // View x projection of the last shadow pass, row-vector convention.
    float m_afLightViewProj[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The light camera's near distance of the last pass.
    bool m_bHasLightCamera = false;
    float m_fLightNear = 0.0f;
    float m_afTriangleBox[6] = {};
    float m_afTriangleRotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    uint16 m_usBlurRadius = 5;
    uint16 m_usBlurPasses = 1;
    bool m_bDeviceLost = false;
    // The pixels the filters of the last pass covered (left, top, right, bottom): the casters'
    // part of the map and the filters' reach around it; all zero is the whole map.
    uint32 m_auiBlurRegion[4] = {};

private:
    // A hash of what the shadow pass just prepared would draw; uncertain when the pass draws
    // something the key does not follow, which is then drawn every frame.
    uint64 SceneKey(bool& uncertain) const;

    // The blur region of casters drawn with bounds, in the map's pixels; false when no
    // bound reaches into the map (its clear colour is the blurred map too).
    bool FindBlurRegion(const std::vector<NiBoundSphere>& casters, bool unbounded);

    // Texture, engine wrapper and target at the map size, retrying once at 2048.
    bool CreateMap(NiRefPtr<NiTexture>& texture, std::unique_ptr<NiDX9TextureRenderTarget>& target);
    void ReadSettings();

    std::unique_ptr<NiDX9TextureRenderTarget> m_pShadowTarget;
    NiRefPtr<NiTexture> m_spShadowTexture;
    NiRefPtr<NiCamera> m_spLightCamera;
    std::unique_ptr<NiDX9TextureRenderTarget> m_pBlurTarget;
    NiRefPtr<NiTexture> m_spBlurTexture;
    std::unique_ptr<BlurPass> m_pFilterH;
    std::unique_ptr<BlurPass> m_pFilterV;
    bool m_bMapValid = false;
    uint64 m_uiSceneKey = 0;
};

ShadowMapping* SHADOWMAPPING();
// The texture bound where no shadow map is: entry 0 of the graphic data's shared textures.
NiTexture* GetNoShadowTexture();
