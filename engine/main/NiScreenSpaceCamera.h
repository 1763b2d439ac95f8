#pragma once
// A camera for two-dimensional overlays. Objects attached to its screen root are placed in
// pixels (x to the right, y down from the top of the target once FitFrustumToScreen has
// run), drawn with an orthographic projection of one unit per pixel, depth test and write
// off, sorted back to front by the camera's own sorter; then its screen polygons and
// screen textures are drawn as by any camera. Callers update the screen root after
// attaching objects or fitting the frustum.
#include "engine/main/NiCamera.h"

class NiBackToFrontAccumulator;
class NiNode;

class NiScreenSpaceCamera : public NiCamera
{
    NI_DECLARE_CLASS_INFO

public:
    // The far distance FitFrustumToScreen sets.
    static float DefaultFarDistance;

    NiScreenSpaceCamera();
    ~NiScreenSpaceCamera() override;

    NiNode* GetScreenRoot() const;
    // Detaches object from the screen root.
    void RemoveScreenElement(NiAVObject* object);
    // The frustum of the renderer's target, one unit per pixel, and the screen root moved
    // so that its y runs down from the top. The target is the camera's renderer's, else the
    // current renderer's; nothing without either.
    void FitFrustumToScreen();

    // View, overlay objects, screen polygons, screen textures.
    void Click() override;
    // The same inside a scene the caller has begun (screen passes bracket their own); the GUI
    // puts its screen polygons under the overlay objects.
    void DrawScreenElements(bool polygonsFirst = false);

    // Right, up and direction are the world rotation's columns 0, -1 and 2.
    void ComputeWorldPlacement() override;
    void DropRendererCaches(NiRenderer& renderer) override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void FinishClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    void SendView(NiRenderer& renderer);
    void DrawScreenRoot(NiRenderer& renderer);

    NiRefPtr<NiNode> m_spScreenRoot;
    NiRefPtr<NiBackToFrontAccumulator> m_spSorter;
};
