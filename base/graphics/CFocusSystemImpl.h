#pragma once
// The focus marks of a location: a bobbing, turning arrow over the selected object, the
// selected and the highlighted object drawn once more in a highlight colour, a texture laid
// on the ground under the selection, and the influence circles of the selected object and
// of the others of its kind (CFocusSystemInfluence.cpp). Game code sets the ids, the arrow
// switch and the focus texture; the graphics system starts, updates, draws and stops it.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiRefPtr.h"

class GameObjectManager;
class GraphicObject;
class GraphicSystemImpl;
class NiCamera;
class NiAVObject;
class NiPoint3;
class ProjectedLayer;
class TerrainCellLayer;

class CFocusSystemImpl : public Singleton<CFocusSystemImpl>
{
public:
    // A marker object, drawn in every scene pass.
    struct Marker
    {
        GameObjectPtr m_spGameObject;
        GraphicObject* m_pGraphicObject = nullptr;
    };

    // The name of the periodic rebuild of the circles with the event system.
    static constexpr const char* kInfluenceHandler = "CFocusSystemImpl::UpdateAreaVisualisation";
    // Room of the ground overlay and of each circle geometry per ground tile.
    static constexpr int32 kOverlayTriangles = 1024;
    static constexpr int32 kCircleTriangles = 2048;

    CFocusSystemImpl();
    ~CFocusSystemImpl() override;

    // The arrow (hidden), the focus data, the ground overlay and the circle geometries;
    // false, with an error record, when the arrow or the focus data is missing.
    bool Initialize();
    void Shutdown();
    bool ReloadShaders() { return true; }
    // Once a frame: the arrow's animation and the ground overlay under the selection.
    void Update(float frameTime);
    // The arrow over the selected object at time (bobbing and turning).
    void UpdateArrow(float time);
    // An empty name takes the texture away; with variantQ the "_q" form of the name.
    void SetFocusTexture(const WString& name, bool variantQ);
    void ClearFocus();
    void SetArrowColor(float r, float g, float b, float a);
    // The arrow's and the markers' shaders become their shadow-map forms while on.
    void SetShadowMapMode(bool on);
    // The node the ground overlay and the influence circles lie on.
    void SetGroundNode(NiAVObject* node);
    // The ground's tiles per side changed: the overlay and the circles are made anew.
    void ResizeGroundGeometry(uint16 tiles);
    // The ground viewer's subdivision, which sizes the ground geometry.
    void SetSubdivision(uint16 subdivision);
    bool IsReady() const;
    // The graphics system whose scene the marks show: the one that started them, else the
    // process-wide one when it exists; null without either.
    GraphicSystemImpl* GetGraphicSystem() const;

    void DrawOverlays(NiCamera* camera);
    // The arrow, when there is one and it is shown.
    void DrawArrow(NiCamera* camera);
    // The selected object (selected) or the highlighted one when it is another; nothing
    // without a camera or an id.
    void DrawSelection(NiCamera* camera, bool selected);

    // ---- influence circles (CFocusSystemInfluence.cpp) ---------------------------------
    // On: the circles are rebuilt periodically and drawn. Enabling while on does nothing.
    void EnableAreaVisualisation();
    void DisableAreaVisualisation();
    // The periodic rebuild; always false (the timer event goes on to others).
    bool UpdateAreaVisualisation(const EventData& event);
    // The object's circle centre (path position plus its offset), kept inside the terrain.
    static void GetInfluenceCentre(GameObjectPtr object, NiPoint3& out);
    // A circle of radius r kept inside a terrain of the side length.
    static void ClampToTerrain(NiPoint3& centre, float r, float side);
    // Ids of the objects of folder (every object when empty) whose KIND is kind.
    static void CollectObjectsOfKind(STDvector<uint32>& ids, GameObjectManager& manager, const WString& folder,
                                     const String& kind);

    // The selected object (0 for none), whether the arrow shows over it and whether its
    // ground mark is rectangular rather than round.
    void SetFocusId(uint32 focusId) { m_uiFocusId = focusId; }
    uint32 GetFocusId() const { return m_uiFocusId; }
    void SetArrowShown(bool shown) { m_bShowArrow = shown; }
    void SetRectangular(bool rectangular) { m_bTextureVariantQ = rectangular; }
    // Each frame: the selected object and the one under the pointer, 0 for none.
    void SetFocus(uint32 focusId, uint32 highlightId)
    {
        m_uiFocusId = focusId;
        m_uiHighlightId = highlightId;
    }

    NiRefPtr<GraphicObject> m_spArrow;
    uint32 m_uiFocusId = 0;
    NiRefPtr<ProjectedLayer> m_spGroundOverlay;
    WString m_wsFocusTexture;
    WString m_wsTextureFolder = u"cursor";
    uint32 m_uiHighlightId = 0;
    STDvector<Marker> m_kMarkers;
    float m_fObjectsPerLength = 0.001f;
    float m_fSpeedFactor = 1000.0f;
    float m_fHeightOffset = 100.0f;
    bool m_bShowArrow = true;
    bool m_bArrowShadowMode = false;
    bool m_bTextureVariantQ = true;
    NiColor m_kSelectionColor{0.0f, 1.0f, 0.0f};
    NiColor m_kHighlightColor{0.0f, 1.0f, 0.0f};
    TerrainCellLayer* m_pOwnInfluence = nullptr;
    TerrainCellLayer* m_pOtherInfluence = nullptr;
    bool m_bAreaVisualisation = false;
    NiRefPtr<NiAVObject> m_spGroundNode;
    uint16 m_usSubdivision = 1;
    // Set by the graphics system that starts the marks, cleared when they shut down.
    GraphicSystemImpl* m_pGraphicSystem = nullptr;

private:
    bool InitializeFocusArrow();
    bool ReadIniData();
    // The overlay and both circle geometries for tiles per side, on the current ground.
    void MakeGroundGeometry(uint16 tiles);
    void DeleteCircles();
    // Centre and reach of the overlay for half extents (dx, dy).
    void FitOverlay(const NiPoint3& centre, float dx, float dy);
};

CFocusSystemImpl* FOCUSSYSTEM();
