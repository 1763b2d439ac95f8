#pragma once
// The outline around the focused object and around the object under the mouse pointer.
// Once per frame, after the scene and its post effects, the two objects are drawn as flat
// silhouettes into an off-screen mask; an edge filter (optionally softened by a blur) turns
// the mask into outlines, and one full-screen quad blends them over the frame. Colours and
// filter sizes come from the data object "focus". The game's frame draw decides when the
// passes run (between an ended and a begun scene); the focus system says which objects.
#include <memory>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiRefPtr.h"

class BlurPass;
class DifferencePass;
class NiCamera;
class NiRenderedTexture;
class NiScreenGeometry;
class NiScreenSpaceCamera;

class HighlightVisualisation : public Singleton<HighlightVisualisation>
{
public:
    HighlightVisualisation();
    ~HighlightVisualisation() override;

    // "focus" must exist; a colour key present but unreadable answers false.
    bool ReadSettings();
    // Settings, the two mask textures, the composite quad and camera, the four filter passes.
    bool Initialize();
    // The passes, the quad, the camera and both textures go.
    void Release();
    void Shutdown() { Release(); }
    // The silhouette pass into the mask, then the edge and blur passes into the outline.
    void DrawMasks();
    // One silhouette with the camera; true when something was drawn.
    bool DrawObjectMask(uint32 id, NiCamera* camera);
    // The outline over the current frame, when a silhouette was drawn.
    void Composite();

    // Mask size for a back buffer: full or half size, each side raised to a power of two.
    static void GetMaskSize(uint32 width, uint32 height, bool fullSize, uint32& maskWidth, uint32& maskHeight);

    // The per-frame passes run (the graphics system's highlight type 1); a screenshot holds
    // them off for its frame.
    void SetEnabled(bool on) { m_bEnabled = on; }
    bool m_bEnabled = true;
    NiRefPtr<NiScreenSpaceCamera> m_spCamera;
    NiRefPtr<NiScreenGeometry> m_spQuad;
    NiRefPtr<NiRenderedTexture> m_spMaskTexture;
    NiRefPtr<NiRenderedTexture> m_spOutlineTexture;
    bool m_bDrawn = false;
    bool m_bBlurOutline = true;
    bool m_bFullSizeBuffer = true;
    float m_fOutlineSize = 1.0f;
    uint16 m_usOutlineKernel = 3;
    std::unique_ptr<BlurPass> m_pBlurX;
    std::unique_ptr<BlurPass> m_pBlurY;
    std::unique_ptr<DifferencePass> m_pEdgeX;
    std::unique_ptr<DifferencePass> m_pEdgeY;
    NiColor m_kSelectionColor = NiColor(1.0f, 1.0f, 0.0f);
    NiColor m_kHighlightColor = NiColor(0.0f, 1.0f, 1.0f);

private:
    bool CreatePasses();
    void RunFilter(BlurPass& pass, NiRenderedTexture* source, NiRenderedTexture* destination, NiCamera* master);
};

HighlightVisualisation* HIGHLIGHTVISUALISATION();
