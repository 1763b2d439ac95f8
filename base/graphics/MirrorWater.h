#pragma once
// The planar reflection in a location's water: the master camera mirrored at the water
// plane draws the scene above the water into a square render-target texture, every n-th
// call and at once after a device reset, limited by a scissor rectangle to the part of the
// target in which water is seen. The water surface and the ground shading read the target;
// the game's per-frame update calls Render, the location's environment sets the plane and
// the location switch. The start-up initialises it and the shutdown releases it.
#include "base/graphics/VisibleAreaWalker.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"

class GameObject;
class NiAVObject;
class NiCamera;
class NiRenderedTexture;

class MirrorWater : public Singleton<MirrorWater>, public VisibleAreaWalker
{
public:
    // State flags.
    static constexpr uint16 kScissorSupported = 0x01;
    static constexpr uint16 kWaterSeen = 0x02;
    static constexpr uint16 kScissorNarrowed = 0x04;
    static constexpr uint16 kCapsUnknown = 0x08;
    static constexpr uint16 kNothingVisible = 0x10;
    static constexpr uint16 kScissorWanted = 0x20;
    // The raster capability bit of the scissor test.
    static constexpr uint32 kScissorCapability = 0x1000;

    struct Rect
    {
        int32 left = 0;
        int32 top = 0;
        int32 right = 0;
        int32 bottom = 0;
    };

    MirrorWater();
    ~MirrorWater() override;

    // Cameras, the size x size target (256 for a size that cannot be had) and the
    // "graphicsettings" values; false only without a renderer.
    bool Initialize(uint32 size);
    // Target and cameras go; the active and option switches are cleared.
    void Release();
    // The plane through point with normal; points above it satisfy n . X + d >= 0.
    void SetWaterPlane(const NiPoint3& normal, const NiPoint3& point);
    // The plane moved to a new water height, its normal kept.
    void SetWaterHeight(float height);
    // One reflection pass when due; cameraDepth is the water level minus the master camera's
    // height.
    void Render(float cameraDepth);
    // Both cameras mirrored from the master; with the scissor test wanted and supported,
    // the visible water's rectangle of the target into scissor. False (the pass skipped)
    // without cameras or for a zoom of 0 or none.
    bool UpdateReflectionCamera(NiCamera* master, GameObject* cameraObject, Rect& scissor);

    bool IsTriangleCulled(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) override;
    void AddTriangle(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) override;

    // The game object whose surface mirrors.
    void SetMirrorObject(uint32 objectId) { m_uMirrorObjectId = objectId; }
    NiCamera* GetReflectionCamera() const { return m_spWalkerCamera; }
    // The half extent of the square reflection frustum at distance 1 of the last update.
    float GetFrustumExtent() const { return m_fExtent; }
    // The active switch, which the game's start-up turns on.
    void SetEnabled(bool on) { m_bEnabled = on; }
    // Whether the current location wants its water to mirror ("mirrorenabled").
    void SetLocationEnabled(bool on) { m_bLocationEnabled = on; }

    uint32 m_uMirrorObjectId = 0;
    // The scene searched for visible water; the ground viewer's tiles when none.
    NiRefPtr<NiAVObject> m_spWaterScene;
    NiRefPtr<NiRenderedTexture> m_spRenderTarget;
    NiPoint3 m_kWaterPoint{0.0f, 0.0f, -200.0f};
    float m_afClipPlane[4] = {0.0f, 0.0f, 1.0f, 200.0f};
    bool m_bCameraAbove = true;
    // Switched on by the game's start-up (the active switch).
    bool m_bEnabled = false;
    // From the user's graphics options.
    void SetOptionEnabled(bool enabled) { m_bOptionEnabled = enabled; }
    bool m_bOptionEnabled = true;
    // Wanted by the current location ("mirrorenabled").
    bool m_bLocationEnabled = true;
    // Screen extent (0..1) of the visible water: max x, max y, min x, min y.
    float m_afVisibleBox[4] = {};
    uint16 m_usFlags = 0;
    NiRefPtr<NiCamera> m_spScissorCamera;
    uint16 m_usTargetSize = 256;
    uint32 m_uiCallCount = 0;
    uint32 m_uiLastResetCount = 0;
    uint32 m_uiUpdateInterval = 2;

private:
    bool IsDue(uint32 resetCount);
    void ReadSettings();
    void NarrowScissor(Rect& scissor);
    void Extend(float x, float y);
    float m_fExtent = 1.0f;
};

MirrorWater* MIRRORWATER();
