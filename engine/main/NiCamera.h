#pragma once
// A scene object that looks along its world X axis (up is Y, right is Z). It holds a view
// frustum in units of the distance-1 plane, a viewport in normalised window units, the
// scene it draws, the renderer it draws with, and screen elements drawn over the scene.
// Its world update recomputes six culling planes (0 near, 1 far, 2 left, 3 right, 4 top,
// 5 bottom; normals point inwards) and a world-to-clip matrix. Click draws its view once.
#include <cstdint>

#include "engine/main/NiAVObject.h"
#include "engine/main/NiPlaneEq.h"
#include "engine/main/NiRefPtrArray.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/main/NiViewRect.h"

class NiScreenPolygon;
class NiScreenTexture;

class NiCamera : public NiAVObject
{
    NI_DECLARE_CLASS_INFO

public:
    static constexpr int kPlaneCount = 6;
    static constexpr std::uint32_t kAllPlanes = 63;

    NiCamera();
    ~NiCamera() override;

    // One complete draw: view, scene (culled, sorted), screen elements. Nothing without a
    // renderer.
    virtual void Click();

    // --- view ----------------------------------------------------------------------------------
    const NiViewFrustum& GetViewFrustum() const { return m_kViewFrustum; }
    // Stores the frustum and recomputes the culling planes.
    void SetViewFrustum(const NiViewFrustum& frustum);
    // SetViewFrustum with the near distance raised to far / the largest far-to-near ratio,
    // and at least to the smallest near distance, so the depth buffer keeps its precision.
    void SetFrustum(const NiViewFrustum& frustum);
    // The limits SetFrustum applies, for every camera (the camera system sets its own).
    static float ms_fMinNearPlaneDist;
    static float ms_fMaxFarNearRatio;
    const NiViewRect& GetViewPort() const { return m_kPort; }
    void SetViewPort(const NiViewRect& port) { m_kPort = port; }
    float GetLODAdjust() const { return m_fLODAdjust; }
    void SetLODAdjust(float adjust) { m_fLODAdjust = adjust; }
    std::uint16_t GetCameraWord() const { return m_usCameraWord; }
    void SetCameraWord(std::uint16_t word) { m_usCameraWord = word; }
    const NiPoint3& GetWorldLocation() const { return GetWorldTranslate(); }
    const NiPoint3& GetWorldDirection() const { return m_kWorldDir; }
    const NiPoint3& GetWorldUpVector() const { return m_kWorldUp; }
    const NiPoint3& GetWorldRightVector() const { return m_kWorldRight; }
    // Row-major; a row multiplies (point, 1).
    const float* GetWorldToCameraMatrix() const { return &m_afWorldToClip[0][0]; }

    // --- scene, renderer, screen elements ------------------------------------------------------
    NiAVObject* GetScene() const;
    void SetScene(NiAVObject* scene);
    NiRenderer* GetRenderer() const;
    void SetRenderer(NiRenderer* renderer);
    const NiRefPtrArray<NiScreenPolygon>& GetScreenPolygons() const { return m_kScreenPolygons; }
    const NiRefPtrArray<NiScreenTexture>& GetScreenTextures() const { return m_kScreenTextures; }
    void AddScreenPolygon(NiScreenPolygon* polygon);
    // Empties the first slot holding it.
    void RemoveScreenPolygon(NiScreenPolygon* polygon);
    void AddScreenTexture(NiScreenTexture* texture);
    void RemoveScreenTexture(NiScreenTexture* texture);
    void DrawScreenPolygons();
    void DrawScreenTextures();
    // Sets bit 0 of every screen polygon's change marks.
    void MarkScreenPolygonsChanged();

    // --- culling -------------------------------------------------------------------------------
    const NiPlaneEq& GetCullingPlane(int index) const { return m_akCullingPlanes[index]; }
    std::uint32_t GetActivePlaneMask() const { return m_uiActivePlanes; }
    void SetActivePlaneMask(std::uint32_t mask) { m_uiActivePlanes = mask; }
    // The six planes from frustum and the current world axes.
    void UpdateCullingPlanes(const NiViewFrustum& frustum);
    void UpdateWorldToClip();

    // --- projection and picking ----------------------------------------------------------------
    // Normalised window coordinates of a world point; false behind the camera or outside
    // the frustum's sides.
    bool WorldPtToScreenPt(const NiPoint3& point, float& x, float& y) const;
    // Frustum units of a viewport point (written always); false outside the viewport.
    bool ViewportToFrustum(float x, float y, float& fx, float& fy) const;
    bool ViewPointToRay(float fx, float fy, NiPoint3& origin, NiPoint3& direction) const;
    // The world ray through a pixel of the renderer's target.
    bool ScreenPointToRay(std::int32_t x, std::int32_t y, NiPoint3& origin, NiPoint3& direction) const;
    // Turns the camera (not moving it) to look at target with up as near up as possible.
    bool LookAtWorldPoint(const NiPoint3& target, const NiPoint3& up);
    void ClearViewport(std::uint32_t clearFlags);
    bool PresentFrame();

    // --- scene-object operations ---------------------------------------------------------------
    void ComputeWorldPlacement() override;
    void ComputeWorldBound() override;
    void DropRendererCaches(NiRenderer& renderer) override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiCamera* clone, NiCloneContext& context);
    // For cameras that take their axes from other columns of the world rotation.
    void SetWorldAxes(const NiPoint3& direction, const NiPoint3& up, const NiPoint3& right);

private:
    std::uint16_t m_usCameraWord = 0;
    float m_afWorldToClip[4][4] = {};
    float m_fXScale = 1.0f;
    float m_fYScale = 1.0f;
    NiPoint3 m_kWorldDir;
    NiPoint3 m_kWorldUp;
    NiPoint3 m_kWorldRight;
    NiViewFrustum m_kViewFrustum;
    NiViewRect m_kPort;
    NiRefPtr<NiAVObject> m_spScene;
    NiRefPtrArray<NiScreenPolygon> m_kScreenPolygons;
    NiRefPtrArray<NiScreenTexture> m_kScreenTextures;
    NiRefPtr<NiRenderer> m_spRenderer;
    NiPlaneEq m_akCullingPlanes[kPlaneCount];
    std::uint32_t m_uiActivePlanes = kAllPlanes;
    float m_fLODAdjust = 1.0f;
};
