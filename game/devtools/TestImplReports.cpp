// The test environment's diagnostics: the memory report with the statistics and memory
// logs, the statistics reset, the performance warning, the audio lists, the attachment check
// and the debug cell grid, whose cells the ground also shows in its debug colours.
#include "base/ai/CollisionSystemImpl.h"
#include "base/application/Application.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/profiling/CPerformanceStatistics.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/GroundViewer.h"
#include "base/gui/Manager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "engine/main/NiNode.h"
#include "game/build/TerraformSystem.h"
#include "game/devtools/TestImpl.h"
#include "game/devtools/TestImplShared.h"
#include "game/hud/GuiNotice.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/LocationServiceConnectionManager.h"

#include <set>

namespace
{
// The user folder of the log files.
constexpr uint32 kLoggingFolder = 5;
// The count must exceed this, so the warning comes with the eleventh long frame.
constexpr int32 kLongFramesForWarning = 10;
// Serves both to open the notice and to recognise it when it is to be closed.
constexpr char kPerformanceWarning[] = "performancewarning";

// Each # in a format takes the next argument. An empty list prints its title with 0 entries and
// nothing more.
void ReportAudioList(const char16_t* title, const WStringList& list)
{
    ErrorImpl* log = ErrorAt(u"TestImpl", __LINE__);
    log->ConsoleFormat(WString(u"Printing ") + title + u" (# entries):", static_cast<uint32>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i)
        log->ConsoleFormat(u"#: #", static_cast<uint32>(i), list[i]);
}

// The first kind of cell object the cell holds, in the order the grid shows them; 0 none.
int32 DebugCellKind(CollisionSystemImpl& collision, int32 cell)
{
    // The order is the priority: a cell that holds kinds 1 and 3 counts as 3.
    for (const int32 kind : {2, 4, 3, 1})
        if (collision.HasCellKind(cell, kind))
            return kind;
    return 0;
}

// The terraforming mark layer that the ground shows in the debug colours: no terrain
// operation writes it.
constexpr int32 kDebugMarkLayer = 1;
constexpr int32 kGroundDebugColours = 1;

// The ground drawn afresh in the debug colours of that mode (or in its own, kNoOverlay).
void SetGroundDebugColours(int32 mode)
{
    if (GroundViewer::Exists())
        GROUNDVIEWER()->SetOverlayMode(mode);
}

void ReleaseDebugMarkers(NiNode& grid)
{
    // Taking the last child each time leaves the indices of the others alone, and the count is
    // read afresh on each pass.
    while (grid.GetChildCount() > 0)
        grid.DetachChildAtIndex(grid.GetChildCount() - 1);
}
} // namespace

bool TestImpl::PrintStatistics(const EventData&)
{
    // Without a graphic system the objects count as 0 bytes; the other two figures do not need it.
    const uint32 objects = GraphicSystemImpl::Exists() ? GRAPHICSYSTEM()->GetMemoryUsage() : 0;
    const uint32 gui = GraphicGuiTextureBytes();
    const uint32 effects = GraphicSystemImpl::GetRenderTargetBytes();
    const WString text = u"\nGraphic Objects  : " + ToWString(objects) + u" bytes\nGUI Textures     : " +
                         ToWString(gui) + u" bytes\nRenderFX Textures: " + ToWString(effects) +
                         u" bytes\nOverall          : " + ToWString(objects + gui + effects) + u" bytes\n";
    ErrorAt(u"TestImpl", __LINE__)->Console(text);
    CPerformanceStatistics* statistics = PERFORMANCESTATISTICS();
    WString summary;
    // Updated before the two files are written, so that they show current figures. The summary
    // text itself is not printed.
    statistics->Update(summary);
    const WString folder = GetUserFolder(kLoggingFolder, true);
    statistics->WriteReport(folder + u"statistics.log");
    statistics->WriteMemoryLog(folder + u"memory.log");
    return false;
}

bool TestImpl::ResetStatistics(const EventData&)
{
    PERFORMANCESTATISTICS()->Reset();
    LOCATIONSERVICECONNECTIONMANAGER();
    CLIENTCONNECTIONMANAGER()->ResetRoundTrips();
    return false;
}

bool TestImpl::DoPerformanceCheck(const EventData&)
{
    const Application* application = CurrentApplication();
    if (!application || !GuiNotice::Exists())
        return false;
    GuiNotice* notice = GUINOTICE();
    // At 10 long frames or fewer a warning that is still open is closed. Other notices stay, since
    // Close() runs only when the window shows this one.
    if (application->m_iLongFrameCount > kLongFramesForWarning)
    {
        // Another notice keeps the window: the warning waits for it to close.
        if (!notice->IsShowing(String()))
            notice->AddNotice(NoticeData(kPerformanceWarning));
    }
    else if (notice->IsShowing(kPerformanceWarning))
        notice->Close();
    return false;
}

bool TestImpl::PrintAudioListInfo(const EventData&)
{
    if (!AudioSystem::Exists())
        return false;
    const AudioSystem* audio = AUDIOSYSTEM();
    WStringList list;
    audio->GetEnvironmentSoundList(list);
    ReportAudioList(u"EnvironmentSoundList", list);
    // Emptied between the queries, so entries of one list cannot turn up under the next title.
    list.clear();
    audio->GetMusicList(list);
    ReportAudioList(u"MusicList", list);
    list.clear();
    audio->GetUnderwaterSoundList(list);
    ReportAudioList(u"UnderWaterEnvironmentSoundList", list);
    return false;
}

bool TestImpl::UpdateDebugGraphics(const EventData&)
{
    if (GraphicSystemImpl::Exists() && GRAPHICSYSTEM()->m_bDebugView)
        UpdateDebugGrid();
    return false;
}

// Builds the grid anew on each call: old marks and markers go first, then each occupied cell gets
// a marker and a ground mark. Nothing carries over, so cells that have become empty need no
// separate handling.
void TestImpl::UpdateDebugGrid()
{
    if (!GraphicSystemImpl::Exists() || !GRAPHICSYSTEM()->m_spDebugMarkerRoot)
        return;
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    // Optional: without the terraform system the markers are still made, and only the ground marks
    // are left out.
    TerraformSystem* terraform = TerraformSystem::Exists() ? TERRAFORMSYSTEM() : nullptr;
    if (terraform)
        terraform->ClearMarks(kDebugMarkLayer);
    NiNode& grid = *graphics->m_spDebugMarkerRoot;
    ReleaseDebugMarkers(grid);
    // UpdateDebugGraphics calls only while the view is on, so this branch is for a direct call
    // after it was switched off.
    if (!graphics->m_bDebugView)
    {
        SetGroundDebugColours(GroundViewer::kNoOverlay);
        // The cleared cells are redrawn now rather than with someone else's next change.
        if (terraform)
            terraform->RefreshGround(true, false);
        return;
    }
    // Tested after the clearing, so a missing system leaves an empty grid rather than an outdated
    // one.
    if (!CollisionSystemImpl::Exists() || !TerrainImpl::Exists())
        return;
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    const TerrainImpl* terrain = TERRAINIMPL();
    // The smaller of the two counts keeps the index inside the position table: 100 vertices with
    // 80 positions give 80 cells.
    const int32 cells =
        std::min<int32>(collision->m_iVertexCount, static_cast<int32>(collision->m_VertexPositions.size()));
    if (cells <= 0)
        return;
    SetGroundDebugColours(kGroundDebugColours);
    for (int32 cell = 0; cell < cells; ++cell)
    {
        const int32 kind = DebugCellKind(*collision, cell);
        if (kind == 0)
            continue;
        // A cell can report a kind and still yield no object, or one without ROTATION; its marker
        // then stands unturned. Only the turn about the vertical axis is used.
        const GameObjectPtr object = collision->GetCellObject(kind, cell);
        const float turn = object && object->HasVariable<NiPoint3>(ROTATION)
                               ? object->GetVariable<NiPoint3>(ROTATION).z
                               : 0.0f;
        const cPosition& at = collision->m_VertexPositions[static_cast<std::size_t>(cell)];
        // The table gives the place and the terrain the height, so the marker stands on the
        // ground.
        const NiPoint3 position(static_cast<float>(at.x), static_cast<float>(at.y),
                                terrain->GetVertexHeight(cell));
        // Kinds 2 and 4 share the last branch and look alike.
        if (kind == 1)
            graphics->AddDebugMarker(&grid, position, turn, 1.0f, 0.0f, 1.0f);
        else if (kind == 3)
            graphics->AddDebugMarker(&grid, position, turn, 0.0f, 1.0f, 1.0f);
        else
            graphics->AddDebugMarker(&grid, position, turn, 1.0f, 0.0f, 0.0f);
        if (terraform)
            terraform->MarkCell(kDebugMarkLayer, cell);
    }
    // Both calls are needed after children were attached, to pass properties and world positions
    // down to them. Once after the loop is enough for the whole grid.
    grid.RefreshProperties();
    grid.Update(0.0f);
    // The ground is refreshed once, after the last cell is marked, rather than for each cell.
    if (terraform)
        terraform->RefreshGround(true, false);
}

bool TestImpl::CheckForInvalidAttachments()
{
    // A copy of the table: reading a missing variable logs, and logging must not meet a
    // table that changes under it.
    const GameObjectTable objects = GameObjectManager::GetInstance()->m_Objects;
    ObjectSubordinator* subordinator = ObjectSubordinator::GetInstance();
    // Two sets, because the object that lists a child may come later in the table than the child.
    // With orphans 5 and 8 and listed ids 8 and 9, only 5 is reported.
    std::set<uint32> orphans;
    std::set<uint32> listed;
    for (const auto& [id, object] : objects)
    {
        if (!object)
            continue;
        // A candidate is an attachment whose parent id is 0. Being in another object's list clears
        // it further down.
        if (subordinator->IsNodeAttachment(object) && object->GetVariable<uint32>(PARENTID) == 0)
            orphans.insert(id);
        for (const HashKey key : {CHILDIDLIST, LIMBIDLIST, LAYERIDLIST, INVENTORYLIST})
            if (object->HasVariable<STDvector<uint32>>(key))
                for (const uint32 child : object->GetVariable<STDvector<uint32>>(key))
                    listed.insert(child);
    }
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    uint32 count = 0;
    // A std::set is sorted, so the report runs in ascending id order.
    for (const uint32 id : orphans)
    {
        if (listed.count(id))
            continue;
        // Counted before the lookup, so an id whose object cannot be fetched is still part of the
        // total.
        ++count;
        ErrorImpl* log = ErrorAt(u"TestImpl", 185);
        GameObjectPtr object;
        if (!manager.GetObject(id, &object) || !object)
        {
            log->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - could not get gameobject with id: #",
                               id);
            continue;
        }
        log->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - Name: # Folder: #", object->GetName(),
                           object->GetFolder());
        log->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - InstanceId: #", id);
        log->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - ParentId: # ",
                           object->GetVariable<uint32>(PARENTID));
    }
    // The total is printed even when it is 0, which shows that the check has run.
    ErrorAt(u"TestImpl", 197)
        ->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - number of AttachmentWOParent: #", count);
    return true;
}
