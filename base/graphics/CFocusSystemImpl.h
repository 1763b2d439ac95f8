#pragma once
// The focus marks of a location: the arrow over the selected object, the selected and the
// highlighted object drawn once more, the ground overlay and the area visualisation. Until
// they come it makes no arrow and no overlay: it starts, reloads and shuts down
// successfully, keeps the ids, the ground node and what it is given to draw, draws the
// arrow and marker objects it holds and names its other draws to the draw-step trace.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class GraphicObject;
class NiCamera;
class NiAVObject;

class CFocusSystemImpl : public Singleton<CFocusSystemImpl>
{
public:
    // A marker object, drawn in every scene pass.
    struct Marker
    {
        GameObjectPtr m_spGameObject;
        GraphicObject* m_pGraphicObject = nullptr;
    };

    CFocusSystemImpl();
    ~CFocusSystemImpl() override;

    bool Initialize() { return true; }
    // Lets the arrow and the markers go.
    void Shutdown();
    bool ReloadShaders() { return true; }
    // The ground's tile vertices per terrain cell side, which sizes the area buffers.
    void SetSubdivision(uint16 subdivision) { m_usSubdivision = subdivision; }

    // Marks are drawn for the shadow or depth pass while on.
    void SetShadowMapMode(bool on) { m_bShadowMapMode = on; }
    // The node the ground overlay and the influence circles lie on.
    void SetGroundNode(NiAVObject* node);

    void DrawOverlays(NiCamera* camera);
    // The arrow, when there is one and it is shown.
    void DrawArrow(NiCamera* camera);
    // The selected object (selected) or the highlighted one when it is another; nothing
    // without a camera or an id.
    void DrawSelection(NiCamera* camera, bool selected);

    NiRefPtr<GraphicObject> m_spArrow;
    uint32 m_uiFocusId = 0;
    uint32 m_uiHighlightId = 0;
    STDvector<Marker> m_kMarkers;
    bool m_bShowArrow = true;
    NiRefPtr<NiAVObject> m_spGroundNode;
    uint16 m_usSubdivision = 1;
    bool m_bShadowMapMode = false;
};

CFocusSystemImpl* FOCUSSYSTEM();
