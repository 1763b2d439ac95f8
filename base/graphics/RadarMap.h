#pragma once
// The textures of the in-game radar window: a map with one texel per terrain vertex,
// coloured by the objects standing on each cell or else by its ground surface shaded by the
// sun, and a 128 x 128 overlay with the camera's view and two object markers. Both are
// painted in memory and uploaded in timed steps (every 0.5 s of game time) while the
// window is shown. Drawing them in the window is the window's; the camera controller that
// the graphics host names (GraphicsHost) decides the overlay's view shape.
#include <set>
#include <span>
#include <unordered_map>

#include "base/gameobject/HashKey.h"
#include "base/graphics/RadarTexture.h"
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiColor.h"

class GameObjectManager;
class GameObjectPtr;
class RadarMapListener;
using CellPartitionIds = std::span<const uint32>;

class RadarMap : public Singleton<RadarMap>
{
public:
    static constexpr uint32 kOverlaySize = 128;
    static constexpr uint32 kSurfaceKeys = 32;
    static constexpr const char* kUpdateTextureHandler = "RadarMap::UpdateTexture";
    static constexpr const char* kUpdateFovTextureHandler = "RadarMap::UpdateFovTexture";

    RadarMap();
    ~RadarMap() override;

    // The colour table "radarmap" of the root data folder; once at start-up.
    void LoadTypes();
    // Textures for the current terrain, listeners told, timed steps registered. False when
    // a texture cannot be made; the steps then stay unregistered.
    bool Initialize();
    void Shutdown();
    // The radar window's notices: the lists it asks for, each once; removing leaves every list.
    void AddListener(RadarMapListener* listener, bool textures, bool map, bool overlay);
    void RemoveListener(RadarMapListener* listener);
    // The textures are painted only while the window shows them.
    void SetShown(bool shown) { m_bShown = shown; }
    // The timed steps: a tenth of the map's rows, and the overlay.
    bool UpdateTexture(const EventData& event);
    bool UpdateFovTexture(const EventData& event);

    // Colours by radar type (0 .. 1); the types in priority order.
    std::unordered_map<HashKey, NiColor> m_TypeColors;
    STDvector<HashKey> m_RadarTypes;
    uint32 m_uiHighlightMarkerId = 0;
    uint32 m_uiTargetMarkerId = 0;
    RadarTexture m_kMapTexture;
    RadarTexture m_kOverlayTexture;
    // W: the smallest power of two, at least 2, not below N.
    uint32 m_uiTextureSize = 0;
    // N: the terrain's vertices per side.
    uint32 m_uiVertices = 0;
    uint32 m_uiNextRow = 0;
    float m_fCoverage = 0.0f;
    float m_fTexelsPerWorldUnit = 0.0f;
    bool m_bEnabled = false;
    bool m_bShown = false;
    // In 0 .. 255 units.
    NiColor m_kHighlightColor = NiColor(255.0f, 0.0f, 0.0f);
    NiColor m_kWaterColor = NiColor(0.31f, 0.47f, 0.82f);
    // Configured ground-surface colours (0 .. 1) by surface index.
    std::unordered_map<uint32, NiColor> m_SurfaceColors;
    STDvector<RadarMapListener*> m_InitListeners;
    STDvector<RadarMapListener*> m_MapListeners;
    STDvector<RadarMapListener*> m_OverlayListeners;

    // The colour of a surface without a configured one (0 .. 1); black for unknown ones.
    static NiColor GetDefaultSurfaceColor(uint32 surface);

private:
    // The colour of the first radar type that one of the objects has; none when no type
    // matches. standing is scratch space.
    const NiColor* FindTypeColor(CellPartitionIds ids, GameObjectManager& manager,
                                 STDvector<GameObjectPtr>& standing) const;
    void DrawMarker(uint32 id, RadarColor colour);
    // The overlay's lines of the master camera's view; false when a projection fails.
    bool DrawView();
};

RadarMap* RADARMAP();
