#pragma once
// The ground surfaces: the ordered surface names whose textures paint the terrain (a
// surface is its index in the list), a glossiness per surface, the indices of the surfaces
// with a role, the overlay colours and the blend colours per overlay mode. It keeps one
// load of each surface texture and its "_n" normal map from Initialize to ReleaseSurfaces;
// drawing them is the ground viewer's. It answers the terrain layer's role questions
// through ISurfaceRoles (GraphicsTerrainHost hands it to the terrain once its settings are read).
#include <map>
#include <string>
#include <utility>

#include "base/terrain/SurfaceRoles.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiColorA.h"

class NiSourceTexture;

class GroundSurfaceManager : public Singleton<GroundSurfaceManager>, public ISurfaceRoles
{
public:
    static constexpr uint32 kMaxSurfaces = 32;
    static constexpr float kDefaultGlossiness = 10.0f;
    using BlendColors = std::pair<NiColorA, NiColorA>;

    GroundSurfaceManager() = default;
    ~GroundSurfaceManager() override;

    // Reads the settings and loads every surface texture and its "_n"; false (logged)
    // when one cannot be loaded. A second call releases the previous surfaces first.
    bool Initialize(const WString& folder);
    // False when the settings object is missing or a required key is (logged by name).
    bool ReadSettings();
    // Whether the settings were read, so that the roles can be answered.
    bool HasReadSettings() const { return m_bSettingsRead; }
    // Drops the loads this manager holds and empties the lists.
    void ReleaseSurfaces();

    // Empty outside the list.
    WString GetSurfaceName(uint32 index) const;
    // Exact comparison; 0 when no surface has the name.
    uint32 GetSurfaceIndex(const WString& name) const;
    // Null outside the list or without an entry.
    NiSourceTexture* GetSurfaceTexture(uint32 index);
    // The surface's "_n", else the normal surface's texture, else the flat built-in map;
    // null when normal surfaces are off or outside the list. Loads nothing.
    NiSourceTexture* GetSurfaceNormalTexture(uint32 index) const;
    // A shared empty string when the default index is outside the list.
    const WString& GetCurrentSurfaceName() const;
    // The surface a new map's ground starts with.
    void SetDefaultSurface(uint32 index) { m_uiDefaultSurface = index; }
    // A mode not in the table is added with (0, 0, 0, 1) and (1, 1, 1, 1).
    BlendColors& GetBlendColors(int32 mode);
    // The glossiness a caller lights a surface with: 10 when normal surfaces are off or
    // the index is outside the list.
    float GetGlossiness(uint32 index) const;

    uint32 GetCount() const { return static_cast<uint32>(m_SurfaceNames.size()); }
    const WString& GetTextureFolder() const { return m_sTextureFolder; }

    // --- the terrain's questions ----------------------------------------------------
    // Roles 0-3 are the directional rock surfaces (also while single rock is on), 4 snow,
    // 5 the default surface; any other role answers 0.
    int32 GetRoleIndex(int32 role) const override;
    bool IsSingleRock() const override { return m_bUseSingleRockSurface; }
    // The surface that stands for all rock while IsSingleRock holds.
    int32 GetSingleRockIndex() const override { return static_cast<int32>(m_uiSingleRockSurface); }
    int32 GetSurfaceCount() const override { return static_cast<int32>(GetCount()); }
    // The name in the 8-bit code page.
    int32 GetSurfaceIndex(const std::string& name) const override;

    STDvector<WString> m_SurfaceNames;
    STDvector<float> m_Glossiness;
    WString m_sTextureFolder;
    std::map<int32, BlendColors> m_BlendColors;
    uint32 m_uiDefaultSurface = 5;
    uint32 m_uiNormalSurface = 6;
    uint32 m_uiSnowSurface = 4;
    uint32 m_uiRockSouthEast = 0;
    uint32 m_uiRockEast = 1;
    uint32 m_uiRockNorthEast = 2;
    uint32 m_uiRockNorth = 3;
    uint32 m_uiSingleRockSurface = 0;
    NiColorA m_ObstacleColor{0.0f, 0.0f, 0.0f, 0.0f};
    NiColorA m_GroundCellColor{0.0f, 0.0f, 0.0f, 0.0f};
    NiColorA m_LockedAreaColor{0.0f, 0.0f, 0.0f, 0.0f};
    NiColorA m_InfluenceAreaColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_bUseSingleRockSurface = true;
    bool m_bUseNormalSurface = true;

private:
    // Takes this manager's one load of (folder, name) unless it holds it already.
    bool Hold(const WString& name);

    // The names this manager holds a load of, so that a release drops only its own.
    STDvector<WString> m_HeldLoads;
    bool m_bSettingsRead = false;
};

GroundSurfaceManager* GROUNDSURFACEMANAGER();
