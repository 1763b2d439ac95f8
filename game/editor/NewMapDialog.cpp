/*
 * Fills the terrain dialog from the graphic data index and the live terrain, then turns its
 * notifications into immediate changes. OnInitDialog lists the textures and shows the current
 * values, OnCommand routes edits, checks and double clicks, and CreateNewMap builds a new terrain
 * after a confirmation. Texts the dialog writes itself are set with m_bUpdating raised, so that
 * OnCommand does not take their change notices for input.
 */
#include "game/editor/NewMapDialog.h"

#include <sstream>

#include "base/gameobject/Config.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/MirrorWater.h"
#include "base/gui/Manager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/StringConversion.h"
#include "game/editor/EditorText.h"
#include "game/terrain/AppTerrain.h"
#include "game/terrain/GraphicSystemData.h"
#include "game/users/LoadSaveImpl.h"

using namespace dialogs;

namespace
{
constexpr int32 kDefaultCellSize = 200;
constexpr int32 kDefaultCellsPerTile = 32;
constexpr int32 kSmallestMap = 1, kLargestMap = 10;

// Folds only A to Z; other letters, such as umlauts, stay as they are and must match in case.
WString Lowered(const WString& text)
{
    WString lowered = text;
    for (char16_t& c : lowered)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return lowered;
}

// Lowered because OnInitDialog searches for it inside folder names lowered the same way; both
// sides must go through Lowered for the match to ignore case.
WString QualityFolder(const char16_t* alias)
{
    return Lowered(FolderRegistry::GetFolder(alias) + u"\\high");
}

int32 TerrainInteger(Config* config, const char* key, int32 fallback)
{
    // A missing config and a missing key both give the fallback, so CreateNewMap can pass null
    // when there is no terrain config.
    return config && config->HasValue<int32>(key) ? config->GetValue<int32>(key, nullptr, fallback) : fallback;
}

MirrorWater* Mirror()
{
    return MirrorWater::Exists() ? MIRRORWATER() : nullptr;
}
} // namespace

intptr_t NewMapDialog::OnInitDialog(uintptr_t, intptr_t)
{
    const WString surface =
        GroundSurfaceManager::Exists() ? GROUNDSURFACEMANAGER()->GetCurrentSurfaceName() : WString();
    const WString ground = QualityFolder(u"ground");
    const WString environment = QualityFolder(u"environment");
    if (GraphicData::Exists())
    {
        GraphicData* data = GRAPHICDATA();
        for (uint32 folderIndex = 0; folderIndex < data->GetFolderCount(); ++folderIndex)
        {
            const WString folder = data->GetFolderName(folderIndex);
            const WString key = Lowered(folder);
            // A substring match, so folders below the quality folder count as well. Ground is
            // decided first: a folder matching both would be listed as ground.
            const bool isGround = key.find(ground) != WString::npos;
            if (!isGround && key.find(environment) == WString::npos)
                continue;
            for (uint32 entry = 0; entry < data->GetEntryCount(folder); ++entry)
            {
                const WString name = data->GetEntryName(folder, entry);
                if (!isGround)
                {
                    AddRow(kPanoramaList, false, name);
                    continue;
                }
                // Ground textures go to two controls: the list supplies the texture to apply, the
                // combo names the default surface for a new map.
                AddRow(kGroundList, false, name);
                AddRow(kGroundCombo, true, name);
            }
        }
    }
    // The name itself: the layer's find takes prefixes, and "san" would choose "sand".
    if (!surface.empty())
        ChooseRow(kGroundCombo, true, surface);
    m_bUpdating = true;
    SetItemText(kSize, DefaultText(static_cast<int64>(static_cast<uint32>(TERRAINIMPL()->m_iTiles))));
    LoadHeightLimits(false);
    // Without a mirror water object the height shows as 0 and the box below stays unchecked.
    m_fWaterHeight = Mirror() ? Mirror()->m_kWaterPoint.z : 0.0f;
    SetItemText(kWaterHeight, DefaultText(static_cast<double>(m_fWaterHeight)));
    CheckDlgButton(m_hWnd, kMirror, Mirror() && Mirror()->m_bLocationEnabled ? BST_CHECKED : BST_UNCHECKED);
    m_bUpdating = false;
    return 1;
}

// With fromData the limits found in the terrain config are first set on the terrain; a key the
// config lacks leaves that limit alone.
void NewMapDialog::LoadHeightLimits(bool fromData)
{
    TerrainImpl* terrain = TERRAINIMPL();
    if (fromData && Config::Exists(u"terrain", u"."))
    {
        Config config(u"terrain", u".");
        if (config.HasValue<float>("minterrainheight"))
            terrain->SetMinHeight(config.GetValue<float>("minterrainheight", nullptr, m_fMinHeight));
        if (config.HasValue<float>("maxterrainheight"))
            terrain->SetMaxHeight(config.GetValue<float>("maxterrainheight", nullptr, m_fMaxHeight));
    }
    // Taken from the terrain, not the config, so the fields show what it holds after the setters
    // ran, also when there is no config.
    m_fMinHeight = terrain->m_fMinHeight;
    m_fMaxHeight = terrain->m_fMaxHeight;
    // Our own texts are no designer's input.
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    SetItemText(kMinHeight, DefaultText(static_cast<double>(m_fMinHeight)));
    SetItemText(kMaxHeight, DefaultText(static_cast<double>(m_fMaxHeight)));
    // Restored rather than cleared: OnInitDialog calls this with the flag already raised and still
    // has the water height to write.
    m_bUpdating = updating;
}

void NewMapDialog::SetWaterHeight(float height)
{
    GraphicSystemData::ApplyWaterHeight(height);
}

WString NewMapDialog::GetSelectedText(int list) const
{
    return GetChosenRow(list, false);
}

int32 NewMapDialog::GetMapSize() const
{
    // Text without a number gives 0, and one too long, such as 99999999999, gives the largest
    // int32; CreateNewMap's range check refuses both.
    std::istringstream stream(ToNarrow(GetItemText(kSize, 256)));
    int32 size = 0;
    stream >> size;
    return size;
}

void NewMapDialog::CreateNewMap()
{
    constexpr int32 kOk = 0, kNoChoice = 11, kCancel = 2;
    if (GUIMANAGER()->ShowMessageBox(u"New Terrain", u"Do you really want to create a new map? Non saved data will be lost",
                                     kOk, kNoChoice, kCancel) != kOk)
        return;
    const LPARAM groundRow = SendDlgItemMessage(m_hWnd, kGroundCombo, CB_GETCURSEL, 0, 0);
    if (groundRow != LB_ERR && GroundSurfaceManager::Exists())
    {
        // The message carries the address of a std::u16string, not of a character buffer as in
        // plain Win32, so this type must not be changed on its own.
        std::u16string name;
        SendDlgItemMessage(m_hWnd, kGroundCombo, CB_GETLBTEXT, static_cast<WPARAM>(groundRow),
                           reinterpret_cast<LPARAM>(&name));
        if (!name.empty())
            GROUNDSURFACEMANAGER()->SetDefaultSurface(
                GROUNDSURFACEMANAGER()->GetSurfaceIndex(WString(name.begin(), name.end())));
    }
    std::unique_ptr<Config> config;
    if (Config::Exists(u"terrain", u"."))
        config = std::make_unique<Config>(u"terrain", u".");
    const int32 cellSize = TerrainInteger(config.get(), "cellsize", kDefaultCellSize);
    const int32 cellsPerTile = TerrainInteger(config.get(), "numcellspertileside", kDefaultCellsPerTile);
    const int32 size = GetMapSize();
    // Sizes 1 to 10 pass; 0 and 11 end here, before the current terrain is replaced.
    if (size < kSmallestMap || size > kLargestMap)
    {
        ErrorAt(u"NewMapDialog", __LINE__)->DebugFormat(u"invalid map size: #", size);
        return;
    }
    TERRAIN()->NewTerrain(size, cellsPerTile, static_cast<float>(cellSize));
    ErrorAt(u"NewMapDialog", __LINE__)->ConsoleFormat(u"Terrain: a new map of # tiles a side", size);
    // The new map has no file yet.
    LOADSAVE()->m_sLocationName.clear();
    // Both textures are set after NewTerrain, so that they reach the new terrain; with no row
    // chosen the call is skipped.
    const WString ground = GetSelectedText(kGroundList);
    if (!ground.empty())
        TERRAIN()->SetGroundTexture(ground);
    const WString panorama = GetSelectedText(kPanoramaList);
    if (!panorama.empty() && CExteriorAreaImpl::Exists())
        EXTERIORAREA()->SetPanoramaTexture(panorama, FolderRegistry::GetFolder(u"environment"));
}

intptr_t NewMapDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    // The low word names the control, the high word what happened to it.
    const int id = static_cast<int>(LowWord(wParam));
    const UINT code = HighWord(wParam);
    const bool changed = code == EN_CHANGE && !m_bUpdating;
    switch (id)
    {
    case kCreate:
        CreateNewMap();
        // Also runs after a declined or refused creation, when it shows the limits of the terrain
        // that stayed.
        LoadHeightLimits(false);
        return 1;
    case kReset:
        LoadHeightLimits(true);
        return 1;
    case kMinHeight:
    case kMaxHeight:
        if (changed)
        {
            const WString text = GetItemText(id, 128);
            // Parsing an emptied field would give 0 and set the limit to it at once; this way the
            // last value holds until something is typed.
            if (text.empty())
                return 1;
            const float height = ParseEditorFloat(text);
            (id == kMinHeight ? m_fMinHeight : m_fMaxHeight) = height;
            if (id == kMinHeight)
                TERRAINIMPL()->SetMinHeight(height);
            else
                TERRAINIMPL()->SetMaxHeight(height);
        }
        return 1;
    case kWaterHeight:
        if (changed)
        {
            const WString text = GetItemText(id, 128);
            if (text.empty())
                return 1;
            m_fWaterHeight = ParseEditorFloat(text);
            SetWaterHeight(m_fWaterHeight);
        }
        return 1;
    case kMirror:
        if (Mirror())
            Mirror()->m_bLocationEnabled = IsDlgButtonChecked(m_hWnd, kMirror) == BST_CHECKED;
        return 1;
    case kGroundList:
    case kPanoramaList:
        // A single click only selects the row, which CreateNewMap reads later; the double click
        // applies it to the current terrain.
        if (code == LBN_DBLCLK)
        {
            const WString name = GetSelectedText(id);
            if (name.empty())
                return 1;
            if (id == kGroundList)
                TERRAIN()->SetGroundTexture(name);
            else if (CExteriorAreaImpl::Exists())
                EXTERIORAREA()->SetPanoramaTexture(name, FolderRegistry::GetFolder(u"environment"));
        }
        return 1;
    default:
        return 0;
    }
}
