#pragma once
// Base of the engine's renderers. Cameras set the view and open and close the scene,
// geometry draws itself through the Draw operations, textures and palettes ask for their
// renderer data, and destructors of engine objects tell the renderer to drop what it
// keeps for them. One renderer is current at a time: the newest one made, until any
// renderer is destroyed. Readers of the current renderer take no reference.
//
// A concrete renderer derives from this class and gives a body to every pure operation;
// the others have working defaults (batching draws at once, no w-buffer, far fog 1).
#include <cstdint>

#include "engine/main/NiObject.h"
#include "engine/main/NiTexture.h"

class NiAccumulator;
class NiBltSource;
class NiColor;
class NiColorA;
class NiCriticalSection;
class NiDynamicEffect;
class NiDynamicEffectState;
class NiGeometry;
class NiGeometryData;
class NiLines;
class NiMaterialProperty;
class NiPalette;
class NiParticles;
class NiPixelData;
class NiPixelLayout;
class NiPlaneEq;
class NiPoint3;
class NiPropertySet;
class NiRenderedCubeMap;
class NiRenderedTexture;
class NiRendererSpecificProperty;
class NiScreenPolygon;
class NiScreenTexture;
class NiSkinInstance;
class NiSkinPartition;
class NiSourceCubeMap;
class NiSourceTexture;
class NiTexturingProperty;
class NiTriShape;
class NiTriStrips;
class NiViewFrustum;
class NiViewRect;
struct NiPixelRect;

class NiRenderer : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    // Clear flags of ClearTarget.
    enum : std::uint32_t
    {
        CLEAR_BACKBUFFER = 1,
        CLEAR_STENCIL = 2,
        CLEAR_ZBUFFER = 4,
        CLEAR_ALL = 7,
    };

    NiRenderer();
    ~NiRenderer() override;
    NiRenderer(const NiRenderer&) = delete;
    NiRenderer& operator=(const NiRenderer&) = delete;

    void DescribeFields(NiViewerStringArray& strings) const override;

    // --- device and target ----------------------------------------------------------------
    virtual const char* GetDeviceDescription() = 0;
    virtual std::uint32_t GetCapabilityFlags() const = 0;
    virtual const NiPixelLayout* FindTextureFormat(const NiTexture::FormatPrefs& prefs) = 0;
    // Null draws into the frame buffer again.
    virtual bool SetRenderTargetTexture(NiRenderedTexture* texture) = 0;
    virtual bool PresentFrame() = 0;
    // A rectangle in normalised units, or the whole target for null.
    virtual bool ClearTarget(const NiViewRect* rect, std::uint32_t flags) = 0;
    virtual bool GetWindingSwap() const;
    virtual bool SetWindingSwap(bool swap);
    // Only switching the w-buffer off is accepted here.
    virtual bool SetUseWBuffer(bool use);
    virtual std::uint32_t GetTargetWidth() const = 0;
    virtual std::uint32_t GetTargetHeight() const = 0;
    virtual std::uint32_t GetTargetBitDepth() const = 0;
    // New pixel data of the rectangle (the whole back buffer for null), or null.
    virtual NiPixelData* CaptureFrameBufferPixels(const NiPixelRect* rect) = 0;
    virtual void BlitToTarget(NiBltSource* source, const NiPixelRect* rect, std::uint32_t x,
                              std::uint32_t y) = 0;
    virtual void SetClearDepth(float depth);
    virtual void SetClearColorA(const NiColorA& color) = 0;
    virtual void SetClearColor(const NiColor& color) = 0;
    virtual void GetClearColor(NiColorA& color) const = 0;
    virtual void SetClearStencil(std::uint32_t stencil);
    virtual float GetFarFogAmount() const;
    virtual void SetFarFogAmount(float amount);

    // --- textures ---------------------------------------------------------------------------
    virtual bool PreloadTexture(NiTexture* texture) = 0;
    virtual bool ReleaseAllTextureData(std::uint32_t unused) = 0;
    virtual bool ReleaseTextureData(NiTexture* texture) = 0;
    // Queries no caller gives a meaning; they answer constants.
    virtual bool ReservedQueryA(std::uint32_t a, std::uint32_t b);
    virtual bool ReservedQueryB(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                std::uint32_t e, std::uint32_t f);
    virtual std::uint32_t ReservedQueryC();
    virtual bool SetSkippedMipLevels(std::uint32_t count) = 0;
    virtual std::uint32_t GetSkippedMipLevels() const = 0;
    virtual bool PreloadGeometry(NiGeometry* geometry, std::uint32_t wrapMask,
                                 NiRendererSpecificProperty* specific, std::uint32_t a, std::uint32_t b);
    // Stores null in object.
    virtual void GetAuxiliaryObject(std::uint32_t key, NiRefPtr<NiObject>& object);

    // --- drawing ----------------------------------------------------------------------------
    // The base batching draws at once: a batch only makes its two states current.
    virtual void BeginBatch(NiPropertySet* properties, NiDynamicEffectState* effects);
    virtual void EndBatch();
    virtual void BatchShape(NiTriShape* shape);
    virtual void BatchStrips(NiTriStrips* strips);
    virtual void BeginScene();
    virtual void EndScene();
    // clipPlane may be null.
    virtual void SetViewCamera(const NiPoint3& location, const NiPoint3& direction, const NiPoint3& up,
                               const NiPoint3& right, const NiViewFrustum& frustum,
                               const NiViewRect& viewport, const NiPlaneEq* clipPlane) = 0;
    virtual void DrawShape(NiTriShape* shape) = 0;
    virtual void DrawStrips(NiTriStrips* strips) = 0;
    virtual void DrawParticles(NiParticles* particles) = 0;
    virtual void DrawLines(NiLines* lines) = 0;
    virtual void DrawScreenPolygon(NiScreenPolygon* polygon) = 0;
    virtual void DrawScreenTexture(NiScreenTexture* texture) = 0;
    virtual bool ReservedQueryD(std::uint32_t a);

    // --- renderer data of engine objects ------------------------------------------------------
    virtual void DropGeometryData(NiGeometryData* data) = 0;
    virtual void DropMaterialData(NiMaterialProperty* material) = 0;
    virtual void DropEffectData(NiDynamicEffect* effect) = 0;
    virtual void DropScreenTextureData(NiScreenTexture* texture) = 0;
    virtual void DropSkinPartitionData(NiSkinPartition* partition) = 0;
    virtual void DropSkinInstanceData(NiSkinInstance* skin) = 0;
    virtual void DropScreenPolygonData(NiScreenPolygon* polygon) = 0;
    virtual bool PrepareSourceTexture(NiSourceTexture* texture) = 0;
    virtual bool PrepareRenderedTexture(NiRenderedTexture* texture) = 0;
    virtual bool PrepareRenderedCubeMap(NiRenderedCubeMap* cubeMap);
    virtual bool PrepareSourceCubeMap(NiSourceCubeMap* cubeMap);
    virtual void PreparePalette(NiPalette* palette) = 0;
    virtual bool PrepareBltSource(NiBltSource* source);

    // --- state of the draw in progress ------------------------------------------------------
    // The sorter visible geometry offers itself to; the application assigns it.
    NiAccumulator* GetSorter() const;
    void SetSorter(NiAccumulator* sorter);
    NiPropertySet* GetCurrentPropertyState() const { return m_pkCurrentProperties; }
    void SetCurrentPropertyState(NiPropertySet* state) { m_pkCurrentProperties = state; }
    NiDynamicEffectState* GetCurrentEffectState() const { return m_pkCurrentEffects; }
    void SetCurrentEffectState(NiDynamicEffectState* state) { m_pkCurrentEffects = state; }
    // The culling planes still active when the drawn object was found visible.
    std::uint32_t GetDrawnPlaneMask() const { return m_uiDrawnPlaneMask; }
    void SetDrawnPlaneMask(std::uint32_t mask) { m_uiDrawnPlaneMask = mask; }
    bool IsBatchOpen() const { return m_bBatchOpen; }

    // Recursive locks around renderer-side caches that background loading can reach.
    void LockGeometry();
    void UnlockGeometry();
    void LockTexture();
    void UnlockTexture();
    NiCriticalSection& GetGeometryLock() const { return *m_pkGeometryLock; }
    NiCriticalSection& GetTextureLock() const { return *m_pkTextureLock; }

    // The current renderer, or null.
    static NiRenderer* GetRenderer();
    // Bits 0 to 7 for the texture-coordinate sets that only wrapped maps without a
    // transform read; every other map's set (modulo 32) is cleared.
    static std::uint32_t GetWrapOnlyTexCoordMask(const NiTexturingProperty& property);
    // Forgets the current renderer without releasing it (the engine's shutdown).
    static void ClearCurrentRenderer();

    // x = window x / target width, y = 1 - window y / target height; false when either
    // size is 0.
    bool WindowToViewUnit(std::int32_t windowX, std::int32_t windowY, float& x, float& y) const;

private:
    NiRefPtr<NiAccumulator> m_spSorter;
    NiPropertySet* m_pkCurrentProperties = nullptr;
    NiDynamicEffectState* m_pkCurrentEffects = nullptr;
    NiCriticalSection* m_pkGeometryLock;
    NiCriticalSection* m_pkTextureLock;
    bool m_bBatchOpen = false;
    std::uint32_t m_uiDrawnPlaneMask = 0;
};
