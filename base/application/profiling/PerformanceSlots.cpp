/*
 * Keeps a fixed table of timing slots, gathers measurements in it and prints them as grouped text.
 * Callers reach the one table through Get and add seconds by slot number; each measurement updates
 * that slot's maximum, total and count. BuildGroupReport then walks the group list and has
 * AppendLine write a line per slot, with the mean taken from Average. Times stay in seconds until
 * they are printed, where they become milliseconds. A slot shows up in this report only if a group
 * lists it; having a name is not enough.
 */
#include "base/application/profiling/PerformanceSlots.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Named slots; the others (100, 109 to 111, 115 to 123) keep an empty name.
constexpr std::pair<int32, const char*> kNames[] = {
    {0, "GSys_UpdateTimeStd"},
    {1, "GSys_UpdateTimeMirror"},
    {2, "GSys_DrawTimeMirror"},
    {3, "GSys_Draw"},
    {4, "GSys_DrawInternal"},
    {5, "GSys_PostProcessTime"},
    {6, "GSys_PostProcess_DepthOfField"},
    {7, "GSys_PostProcess_Blooming"},
    {8, "GSys_PostProcess_VolumeLight"},
    {9, "GSys_SwapTime"},
    {10, "GSys_FrameRateUpdateTime"},
    {11, "GSys_ShadowTexUpdateTime"},
    {12, "GSys_ClearBufferTime"},
    {13, "GSys_BatchRenderNoAlphaObjs"},
    {14, "GSys_BatchRenderAlphaTestObjs"},
    {15, "GSys_DrawOpaqueObjParts"},
    {16, "GSys_DrawAlphaObjParts"},
    {17, "GSys_DrawAlphaSorterObjs"},
    {18, "GSys_DrawTimeObjsShadow"},
    {19, "GSys_DrawTimeSingleShadow"},
    {20, "GSys_UpdTimeSingleShadowGeom"},
    {21, "GSys_DrawTimeParticles"},
    {22, "GSys_DrawTimeLayerGeom"},
    {23, "GSys_DrawTimeIndications"},
    {24, "GSys_DrawTimeWeatherPS"},
    {25, "GSys_DrawTimeSD"},
    {26, "GSys_DrawTimeGroundViewer"},
    {27, "GSys_UpdateTimeDeepSeaBubbles"},
    {28, "GSys_DrawTimeDeepSeaBubbles"},
    {29, "GSys_UpdateTimeWaterFallParticles"},
    {30, "GSys_DrawTimeWaterFallParticles"},
    {31, "GSys_DrawTimeMirrorWater"},
    {32, "GSys_DrawTimeRenderTexture"},
    {33, "GSys_DrawTimeGUIPaint"},
    {34, "GSys_DrawTimeGUIGraphicSystem"},
    {35, "GSys_DrawTimeExtAreaSkyBox"},
    {36, "GSys_DrawTimeExtArea"},
    {37, "GSys_DrawTimeExtAreaMultiPanorama"},
    {38, "GSys_DrawTimeTerrainObject"},
    {39, "GSys_DrawTimeStartFrame"},
    {40, "GSys_DrawDebugGraphic"},
    {41, "GSys_UpdateTimeGroundViewer"},
    {42, "GSys_UpdateTimeDeepSeaVolumes"},
    {43, "GSys_UpdateTimeBBSys"},
    {44, "GSys_UpdateTimeSingleBB"},
    {45, "GSys_UpdateTimeGrass"},
    {46, "GSys_UpdateTimeGrass_GetCells"},
    {47, "GSys_UpdateTimeGrass_CreateNodes"},
    {48, "GSys_UpdateTimeGrass_Sort"},
    {49, "GSys_UpdateTimeGrass_UpdateGeomtrie"},
    {50, "GSys_UpdateTimePlantSystem"},
    {51, "GSys_DrawTimeGrass"},
    {52, "GSys_DrawTimeBBSysObjs"},
    {53, "GSys_DrawTimeBBSysTex"},
    {54, "GSys_UpdateTimeGraphicObjs"},
    {55, "GSys_UpdateTimeGetMouseGroundTranslation"},
    {56, "GSys_UpdateTimeFocus"},
    {57, "GSys_DrawTimeSingleNIF"},
    {58, "GSys_DrawTimeSingleKFM"},
    {59, "GSys_DrawTimeAllNIFs"},
    {60, "GSys_DrawTimeAllKFMs"},
    {61, "GSys_DrawTimeAlphaObjSingleNIF"},
    {62, "GSys_DrawTimeAlphaObjSingleKFM"},
    {63, "GSys_DrawTimeAlphaObjAllNIFs"},
    {64, "GSys_DrawTimeAlphaObjAllKFMs"},
    {65, "GSys_DrawTimeAllSPTs"},
    {66, "GSys_DrawTimeAllSPTBranches"},
    {67, "GSys_DrawTimeAllSPTFronds"},
    {68, "GSys_DrawTimeAllSPTLeaves"},
    {69, "GSys_UpdateTimeSingleNIF"},
    {70, "GSys_UpdateTimeSingleKFM"},
    {71, "GSys_UpdateTimeSingleSPT"},
    {72, "GSys_UpdateTimeAllNIFs"},
    {73, "GSys_UpdateTimeAllKFMs"},
    {74, "GSys_UpdateTimeAllSPTs"},
    {75, "GSys_DrawCreateDrawList"},
    {76, "GSys_Add"},
    {77, "GUI_Draw"},
    {78, "GUI_Test"},
    {79, "ColSys_SetPositionTime"},
    {80, "ColSys_IsCollidingTime"},
    {81, "ColSys_IsCollidingToTime"},
    {82, "ColSys_FindPathTime"},
    {83, "ColSys_FindPathAwayTime"},
    {84, "ColSys_FindClosestUnobstructedPointTime"},
    {85, "ColSys_SmoothPathTime"},
    {86, "ColSys_MoveTime"},
    {87, "ColSys_MoveToTime"},
    {88, "ColSys_PathNavigateTime"},
    {89, "ColSys_FirstCollisionToTime"},
    {90, "ColSys_AdvanceAlongPathWithPrecisionTime"},
    {91, "ColSys_UpdateCollisionPreprocessForTime"},
    {92, "ColSys_UpdatePathfindingPreprocessForTime"},
    {93, "ColSys_Add"},
    {94, "ColSys_Get3DPath"},
    {95, "WaterSim_IntegrationStep"},
    {96, "AISys_Update"},
    {97, "AISys_TerraformSysUpdateIntegration"},
    {98, "AISys_TerrainUpdateIntegration"},
    {99, "AISys_PlantSysUpdate"},
    {101, "AISys_CtrlUpdate"},
    {102, "AISys_StatisticDayUpdate"},
    {103, "AISys_EcoSimUpdate"},
    {104, "AISys_GameObjectivesUpdate"},
    {105, "EventSys_Update"},
    {106, "EventSys_Callback"},
    {107, "App_Draw"},
    {108, "App_Update"},
    {112, "UpdateMirrorTex1"},
    {113, "UpdateMirrorTex2"},
    {114, "UpdateMirrorTex3"},
    {124, "Terrain_Notify"},
    {125, "Timer_Update"},
    {126, "OnIdle"},
    {127, "MouseLPress_MarkGroundCell"},
    {128, "MouseLPress_UnMarkGroundCell"},
    {129, "MouseLPress_GetFrontObject"},
    {130, "MouseLPress_ObjectInfoSetGround"},
    {131, "MouseLPress_PlaceBuildObject"},
    {132, "MouseLPress_Deselect"},
    {133, "MouseLPress_SelectObject"},
    {134, "SelObj_Deselect"},
    {135, "SelObj_ReportSelectedObject"},
    {136, "SelObj_SetActiveSurfaceAttribute"},
    {137, "SelObj_UpdateInfluenceArea"},
    {138, "SelObj_SetObject"},
    {139, "SelObj_VIREBrowser_SetGameObject"},
    {140, "SelObj_VIREList_SetGameObject"},
    {141, "Font_DrawTextToTexture"},
    {142, "Font_DrawText"},
    {143, "Font_ConvertTexture"},
    {144, "ObjectAction_GetFrontObject"},
    {145, "Inventory_EquipItem"},
    {146, "Inventory_UnequipItem"},
    {147, "Inventory_AddItem"},
    {148, "Inventory_RemoveItem"},
    {149, "AppGameObject_ActivateGameObject"},
    {150, "AppGameObject_DeactivateGameObject"},
    {151, "AppGameObject_AddGameObject"},
    {152, "AppGameObject_RemoveGameObject"},
    {153, "NetConnection_Update"},
    {154, "NetConnection_SendNetMessage"},
    {155, "ObjectDatabase_SaveAvatar"},
    {156, "ObjectDatabase_LoadAvatar"},
    {157, "ObjectDatabase_ThreadUpdate"},
    {158, "ObjectDatabase_LoadAvatarThreaded"},
    {159, "ObjectDatabase_OnLoadAvatar"},
    {160, "ObjectDatabase_OnLoadAvatarInternal"},
    {161, "ObjectDatabase_OnLoadAvatarList"},
    {162, "ObjectDatabase_SaveAvatarThreaded"},
    {163, "ObjectDatabase_SaveObjectThreaded"},
    {164, "ObjectDatabase_ExecuteSQLCommand"},
    {165, "ObjectService_Update"},
    {166, "ObjectService_LocationServiceManager_Update"},
    {167, "ObjectService_LocationServiceManager_OnMessageToForward"},
    {168, "ObjectService_LocationServiceManager_OnObjectServiceConnectLocationService"},
    {169, "ObjectService_LocationServiceManager_OnObjectServiceDisconnectLocationService"},
    {170, "ObjectService_LocationServiceManager_OnClientEnterLocation"},
    {171, "ObjectService_LocationServiceManager_SendNetMessage"},
    {172, "ObjectService_ClientManager_Update"},
    {173, "ObjectService_ClientManager_OnObjectServiceEnterLocation"},
    {174, "ObjectService_ClientManager_OnObjectServiceLeaveLocation"},
    {175, "ObjectService_ClientManager_OnObjectServiceConnectUser"},
    {176, "ObjectService_ClientManager_OnObjectServiceDisconnectUser"},
    {177, "ObjectService_ClientManager_OnMessageToForward"},
    {178, "ObjectService_ClientManager_SendNetMessage"},
    {179, "ObjectService_ClientManager_SendLocationListToClient"},
    {180, "ObjectService_ClientManager_CheckMessageValidity"},
    {181, "LoginService_Update"},
    {182, "LoginService_ClientLoginManager_OnLoginServiceLoginRequest"},
};

// One block of the report: a heading and the slots printed under it.
struct Group
{
    const char* heading;
    // Either the slot numbers themselves in print order, or exactly three values: kRange, the
    // first slot and the last. It must not be empty, because the report reads element 0 without a
    // test.
    std::vector<int32> slots;
};

// A run of slot numbers, first to last.
constexpr int32 kRange = -1;

// Groups print from top to bottom and explicit lists from left to right, so the order here is the
// order in the log. For instance, {kRange, 145, 148} prints slots 145, 146, 147 and 148. The
// marker works only as the first element, so a list cannot mix a run with single numbers. Slot 107
// is in no group: it can be measured, but this report leaves it out. The vectors are filled during
// static initialization, so no other file's static initializer may build the report.
const Group kGroups[] = {
    {"Application::Draw (Max/Avg):", {32, 12, 3, 4, 5, 6, 8, 7, 34, 77, 9, 10}},
    {"GraphicSystem::Draw (Max/Avg):",
     {39, 13, 14, 15, 17, 16, 18, 19, 22, 23, 26, 36, 35, 37, 38, 21, 40, 31,
      51, 24, 52, 53, 59, 60, 63, 64, 65, 57, 58, 61, 62, 66, 67, 68, 75}},
    {"GraphicSystem::Update (Max/Avg):",
     {54, 42, 43, 44, 45, 46, 47, 48, 49, 50, 55, 56, 72, 73, 74, 69, 70, 71}},
    {"GraphicSystem::Add (Max/Avg):", {76}},
    {"Font Stuff (Max/Avg):", {141, 142, 143}},
    {"ObjectAction (Max/Avg):", {144}},
    {"CollisionSystem (Max/Avg):", {kRange, 79, 94}},
    {"OnMouseLPress (Max/Avg):", {kRange, 127, 133}},
    {"SelectObject (Max/Avg):", {kRange, 134, 140}},
    {"AppGameObject (Max/Avg):", {kRange, 149, 152}},
    {"Inventory (Max/Avg):", {kRange, 145, 148}},
    {"Network (Max/Avg):", {153, 154}},
    {"ObjectDatabase (Max/Avg):", {kRange, 155, 164}},
    {"ObjectService (Max/Avg):", {kRange, 165, 180}},
    {"LoginService (Max/Avg):", {181, 182}},
    {"TempVals (Max/Avg):", {kRange, 183, 192}},
};
} // namespace

// The local static is constructed exactly once, even if two threads arrive together. The
// measurements take no lock, so that guarantee does not extend to them.
PerformanceSlots& PerformanceSlots::Get()
{
    static PerformanceSlots table;
    return table;
}

PerformanceSlots::PerformanceSlots()
{
    // Indexes the array directly, without the range test of Find, so every number in kNames must
    // stay below kSlotCount.
    for (const auto& [slot, name] : kNames)
        m_slots[slot].name = name;
    // Names the scratch slots of the last group: i = 1 gives slot 183 the name "Temp1", and i = 10
    // gives slot 192, the last of the table, "Temp10". Raising the upper limit would write past
    // the array unless kSlotCount grows too.
    for (int32 i = 1; i <= 10; ++i)
        m_slots[182 + i].name = "Temp" + String(std::to_string(i).c_str());
}

PerformanceSlot* PerformanceSlots::Find(int32 slot)
{
    // The number is signed, so both ends need a test: 192 gives the last slot, while -1 and 193
    // give null. The other methods that take a slot number rely on this check.
    return slot >= 0 && slot < kSlotCount ? &m_slots[slot] : nullptr;
}

const PerformanceSlot* PerformanceSlots::Find(int32 slot) const
{
    return slot >= 0 && slot < kSlotCount ? &m_slots[slot] : nullptr;
}

float PerformanceSlots::Average(int32 slot) const
{
    const PerformanceSlot* entry = Find(slot);
    // Without the count test, a slot that was never timed would divide zero by zero and print as
    // not-a-number.
    if (!entry || entry->count == 0)
        return 0.0f;
    // Divides in double and narrows only the result: a total of 0.06 over 3 measurements gives
    // 0.02 seconds.
    return float(entry->total / double(entry->count));
}

void PerformanceSlots::AddMeasurement(int32 slot, float seconds)
{
    PerformanceSlot* entry = Find(slot);
    if (!entry)
        return;
    // The maximum starts at 0, so the first positive measurement replaces it. After 0.010, 0.030
    // and 0.020 seconds the maximum is 0.030, the total 0.060 and the count 3.
    if (seconds > entry->max)
        entry->max = seconds;
    // Summed in double, so that short times are not rounded away once the total of a long run has
    // grown large.
    entry->total += seconds;
    ++entry->count;
}

void PerformanceSlots::Reset()
{
    // The three statistics must be cleared together: a count left standing beside a zeroed total
    // would pull down every later average.
    for (PerformanceSlot& slot : m_slots)
    {
        slot.max = 0.0f;
        slot.total = 0.0;
        slot.count = 0;
    }
}

// Prints a slot whether or not it was ever timed; without a measurement both figures are 0.
void PerformanceSlots::AppendLine(int32 slot, StringStream& out) const
{
    const PerformanceSlot* entry = Find(slot);
    if (!entry)
        return;
    // The factor 1000 turns seconds into milliseconds: a maximum of 0.030 and an average of 0.020
    // print as 30 / 20 ms.
    out << entry->name << ":\n\t\t\t\t" << entry->max * 1000.0f << " / " << Average(slot) * 1000.0f
        << " ms\n";
}

// Replaces the contents of result rather than appending to them, so a caller with text already in
// the string has to keep it elsewhere.
void PerformanceSlots::BuildGroupReport(String& result) const
{
    StringStream out;
    for (const Group& group : kGroups)
    {
        out << "\n" << group.heading << "\n" << kDashRule << "\n";
        const std::vector<int32>& slots = group.slots;
        // The marker is -1, which no real slot can have, so the first element alone decides how
        // the list is read. In a run both ends are printed, hence the <= in the loop.
        if (slots[0] == kRange)
            for (int32 slot = slots[1]; slot <= slots[2]; ++slot)
                AppendLine(slot, out);
        else
            for (int32 slot : group.slots)
                AppendLine(slot, out);
    }
    // Assigned only after all groups are written, so result never holds half a report.
    result = out.str();
}
