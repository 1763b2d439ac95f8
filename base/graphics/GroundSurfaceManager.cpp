/*
 * Keeps an ordered list of surface names, in which a surface's position is its number, and holds
 * one load per texture in the shared graphic data. Initialize drops the old loads, reads the
 * settings into the lists, role indices and colours, then loads each texture through Hold. The
 * lookups afterwards turn an index into a name, texture or glossiness, or a role into an index,
 * and check the index against the list first. ReleaseSurfaces gives back what Hold recorded.
 */
#include "base/graphics/GroundSurfaceManager.h"

#include <algorithm>
#include <cstdio>

#include "base/gameobject/Config.h"
#include "base/graphics/GraphicData.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiSourceTexture.h"

namespace
{
const char16_t* const kSurfaceLog = u"Source\\GroundSurfaceManager";
// The flat normal map among the graphic data's built-in textures.
constexpr uint32 kFlatNormalTexture = 4;
// In the order of roles 0 to 3; ReadSettings pairs these names with the four rock indices by
// position.
const char* const kRockNames[4] = {"rocksoutheast", "rockeast", "rocknortheast", "rocknorth"};

WString NormalMapName(const WString& name)
{
    return name + u"_n";
}

// key01 .. key32.
String NumberedKey(const char* key, uint32 number)
{
    // Room for three digits and the terminator; number 7 with "surface" gives "surface07".
    char digits[4];
    std::snprintf(digits, sizeof(digits), "%02u", number);
    return String(key) + digits;
}

void ReportMissingKey(const char* key)
{
    ErrorAt(kSurfaceLog, __LINE__)->ErrorFormat(u"groundsurfacemanager: missing key \"#\"", ToWide(key));
}
} // namespace

GroundSurfaceManager* GROUNDSURFACEMANAGER()
{
    return GroundSurfaceManager::Instance();
}

GroundSurfaceManager::~GroundSurfaceManager()
{
    // The graphic data may be gone already; a teardown makes none anew.
    if (GraphicData::Exists())
        ReleaseSurfaces();
}

bool GroundSurfaceManager::Initialize(const WString& folder)
{
    // Must precede the new folder: the unloads are addressed by m_sTextureFolder, which still has
    // to name the folder the loads were taken from.
    ReleaseSurfaces();
    m_sTextureFolder = folder;
    // A missing key is reported by name; the surfaces read before it still load.
    ReadSettings();
    GraphicData* data = GRAPHICDATA();
    for (const WString& name : m_SurfaceNames)
    {
        // A normal map is optional: without an entry it is skipped, but one that has an entry and
        // does not load fails the whole call. Loads taken before a failure stay held until
        // ReleaseSurfaces.
        const WString normal = NormalMapName(name);
        const bool hasNormal = data->FindEntry(folder, normal) != nullptr;
        if (!Hold(name) || (hasNormal && !Hold(normal)))
        {
            ErrorAt(kSurfaceLog, __LINE__)->ErrorFormat(u"Could not read #/#", folder, name);
            return false;
        }
    }
    // Filled after ReadSettings because the second colour of each pair comes from the settings.
    // Assignment replaces pairs left by an earlier call.
    const NiColorA white(1.0f, 1.0f, 1.0f, 1.0f);
    m_BlendColors[1] = {white, m_ObstacleColor};
    m_BlendColors[2] = {white, m_GroundCellColor};
    m_BlendColors[3] = {white, m_LockedAreaColor};
    return true;
}

bool GroundSurfaceManager::Hold(const WString& name)
{
    if (std::find(m_HeldLoads.begin(), m_HeldLoads.end(), name) != m_HeldLoads.end())
        return true;
    if (!GRAPHICDATA()->LoadResource(m_sTextureFolder, name, false))
        return false;
    // Recorded only after a successful load, so a release never unloads a texture that was not
    // obtained. A name listed twice still counts as one load.
    m_HeldLoads.push_back(name);
    return true;
}

bool GroundSurfaceManager::ReadSettings()
{
    // Set on every attempt, so HasReadSettings also holds after a failed read; the roles are then
    // answered from whatever the index members contain.
    m_bSettingsRead = true;
    if (!Config::Exists(u"groundsurfacemanager", u"."))
        return false;
    Config config(u"groundsurfacemanager", u".");

    // Names are appended, so the lists must be empty on entry. The first gap ends the list: with
    // surface01, surface02 and surface04, only two surfaces are read.
    for (uint32 number = 1; number <= kMaxSurfaces; ++number)
    {
        const String key = NumberedKey("surface", number);
        if (!config.HasValue<String>(key.c_str()))
            break;
        m_SurfaceNames.push_back(ToLowerAZ(ToWide(config.GetValue<String>(key.c_str(), nullptr, String()))));
        const String glossKey = NumberedKey("surfaceglossiness", number);
        float glossiness = kDefaultGlossiness;
        if (config.HasValue<float>(glossKey.c_str()))
            glossiness = std::max(0.0f, config.GetValue<float>(glossKey.c_str(), nullptr, kDefaultGlossiness));
        // Pushed in the same pass as the name, with or without a key of its own, so both lists
        // share one index. Negative values become 0.
        m_Glossiness.push_back(glossiness);
    }

    // Required names, then the optional normal surface (absent: no name).
    const char* const roleKeys[4] = {"singlerocksurface", "snowsurface", "defaultsurface", "normalsurface"};
    String roleNames[4];
    for (int role = 0; role < 4; ++role)
    {
        if (!config.HasValue<String>(roleKeys[role]))
        {
            if (role == 3)
                break;
            // Leaves before any role index is assigned, so all of them keep their previous values.
            ReportMissingKey(roleKeys[role]);
            return false;
        }
        roleNames[role] = config.GetValue<String>(roleKeys[role], nullptr, String());
    }
    // Names are stored lower-case, so the role names are looked up lower-case too.
    const auto indexOf = [this](const String& name) { return GetSurfaceIndex(ToLowerAZ(ToWide(name))); };
    // A name not in the list yields 0, the same answer as for the first surface.
    m_uiNormalSurface = indexOf(roleNames[3]);
    m_uiSnowSurface = indexOf(roleNames[1]);
    m_uiSingleRockSurface = indexOf(roleNames[0]);
    m_uiDefaultSurface = indexOf(roleNames[2]);
    uint32* const rocks[4] = {&m_uiRockSouthEast, &m_uiRockEast, &m_uiRockNorthEast, &m_uiRockNorth};
    for (int direction = 0; direction < 4; ++direction)
        *rocks[direction] = indexOf(kRockNames[direction]);

    const struct
    {
        const char* key;
        NiColorA* colour;
    } colours[] = {{"obstaclecolor", &m_ObstacleColor},
                   {"groundcellcolor", &m_GroundCellColor},
                   {"lockedareacolor", &m_LockedAreaColor},
                   {"influenceareacolor", &m_InfluenceAreaColor}};
    // Stops at the first missing colour: those before it are already taken over, while the later
    // ones and the two switches below keep their values.
    for (const auto& colour : colours)
    {
        if (!config.HasValue<NiColorA>(colour.key))
        {
            ReportMissingKey(colour.key);
            return false;
        }
        *colour.colour = config.GetValue<NiColorA>(colour.key, nullptr, *colour.colour);
    }

    if (config.HasValue<bool>("usesinglerocksurface"))
        m_bUseSingleRockSurface = config.GetValue<bool>("usesinglerocksurface", nullptr, m_bUseSingleRockSurface);
    if (config.HasValue<bool>("usenormalsurface"))
        m_bUseNormalSurface = config.GetValue<bool>("usenormalsurface", nullptr, m_bUseNormalSurface);
    return true;
}

void GroundSurfaceManager::ReleaseSurfaces()
{
    // With nothing held, the graphic data is not asked for at all.
    if (!m_HeldLoads.empty())
    {
        GraphicData* data = GRAPHICDATA();
        for (const WString& name : m_HeldLoads)
            data->UnloadResource(m_sTextureFolder, name, false);
    }
    // Only the lists are emptied; role indices, colours and the folder survive. With a count of 0,
    // the lookups by index then answer null or empty.
    m_HeldLoads.clear();
    m_SurfaceNames.clear();
    m_Glossiness.clear();
}

WString GroundSurfaceManager::GetSurfaceName(uint32 index) const
{
    return index < GetCount() ? m_SurfaceNames[index] : WString();
}

uint32 GroundSurfaceManager::GetSurfaceIndex(const WString& name) const
{
    // Stored names are lower-case, so a caller must pass lower-case to match. Of two equal names
    // the first wins.
    const auto found = std::find(m_SurfaceNames.begin(), m_SurfaceNames.end(), name);
    return found != m_SurfaceNames.end() ? static_cast<uint32>(found - m_SurfaceNames.begin()) : 0;
}

int32 GroundSurfaceManager::GetSurfaceIndex(const std::string& name) const
{
    return static_cast<int32>(GetSurfaceIndex(ToWide(name)));
}

NiSourceTexture* GroundSurfaceManager::GetSurfaceTexture(uint32 index)
{
    if (index >= GetCount())
        return nullptr;
    GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(m_sTextureFolder, m_SurfaceNames[index]);
    // Loads at most once for this manager, however often it is asked.
    if (!entry || !Hold(m_SurfaceNames[index]))
        return nullptr;
    return entry->m_Texture;
}

NiSourceTexture* GroundSurfaceManager::GetSurfaceNormalTexture(uint32 index) const
{
    if (!m_bUseNormalSurface || index >= GetCount())
        return nullptr;
    GraphicData* data = GRAPHICDATA();
    if (const GraphicDataEntry* own = data->FindEntry(m_sTextureFolder, NormalMapName(m_SurfaceNames[index])))
        return own->m_Texture;
    // The normal surface itself skips this step and goes on to the flat map, rather than using its
    // own colour texture.
    if (index != m_uiNormalSurface && m_uiNormalSurface < GetCount())
        if (const GraphicDataEntry* normal = data->FindEntry(m_sTextureFolder, m_SurfaceNames[m_uiNormalSurface]))
            return normal->m_Texture;
    return data->GetTexture(kFlatNormalTexture);
}

const WString& GroundSurfaceManager::GetCurrentSurfaceName() const
{
    // Static because a reference is returned. A reference to a list element, by contrast, is
    // invalid once ReleaseSurfaces clears the names.
    static const WString s_empty;
    return m_uiDefaultSurface < GetCount() ? m_SurfaceNames[m_uiDefaultSurface] : s_empty;
}

GroundSurfaceManager::BlendColors& GroundSurfaceManager::GetBlendColors(int32 mode)
{
    // An existing pair is left untouched. The returned reference stays valid while other modes are
    // added, since map elements do not move, and writing through it changes the table.
    const auto [place, added] = m_BlendColors.try_emplace(
        mode, BlendColors{NiColorA(0.0f, 0.0f, 0.0f, 1.0f), NiColorA(1.0f, 1.0f, 1.0f, 1.0f)});
    (void)added;
    return place->second;
}

float GroundSurfaceManager::GetGlossiness(uint32 index) const
{
    return m_bUseNormalSurface && index < m_Glossiness.size() ? m_Glossiness[index] : kDefaultGlossiness;
}

int32 GroundSurfaceManager::GetRoleIndex(int32 role) const
{
    const uint32 indices[6] = {m_uiRockSouthEast, m_uiRockEast, m_uiRockNorthEast,
                               m_uiRockNorth,     m_uiSnowSurface, m_uiDefaultSurface};
    return role >= 0 && role < 6 ? static_cast<int32>(indices[role]) : 0;
}
