#pragma once
// The way editor: the ways of the open location and their waypoints, edited in place. Ways
// and waypoints are game objects; the dialog keeps only the ids it has chosen and looks them
// up again for every step, since the location may change under it. Structural changes go
// through the way manager, which asks the open editor to refresh its lists; object creation,
// destruction and selection in the game reach it through its slot of the dialog system.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class CWayEditorDialog final : public CDialogOf<CWayEditorDialog>
{
public:
    static constexpr int kTemplate = kTemplateWayEditor;
    enum Control : int
    {
        kWayList = 1141,
        kCreateWay = 1135,
        kDeleteWay = 1136,
        kCopyWay = 1210,
        kName = 1134,
        kLoop = 1178,
        kWayType = 1174,
        kSetWay = 1152,
        kWaypointList = 1144,
        kCreateWaypoint = 1021,
        kDeleteWaypoint = 1035,
        kIndex = 1237,
        kTargetAnim = 1150,
        kDuration = 1146,
        kTargetObject = 1175,
        kWalkAnim = 1155,
        kTargetKey = 1172,
        kGesture = 1211,
        kAutoAction = 1188,
        kAutoNavigation = 1187,
        kRadius = 1196,
        kAngle = 1197,
        kCenter = 1198,
        kSectionBar = 1265,
        kSectionLength = 1200,
        kTurnBar = 1266,
        kTurnRatio = 1201,
        kValidCircles = 1170,
        kPathLength = 1269,
        kTranslation = 1263,
        kSetWaypoint = 1154,
    };

    intptr_t OnMessage(uint32 message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    // What the rest of the game calls on the open editor.
    void RefreshWayList();
    void RefreshWaypointList();
    void RefreshTargetObjects();
    void SelectWaypoint(uint32 id);

    // Integers as the edit fields hold them: at most 254 characters read; the caret stays.
    // The unsigned form reads a negative number as its two's complement.
    void SetItemInt(int id, int64 value);
    uint32 GetItemInt(int id, bool isSigned) const;

    uint32 m_nWayId = 0;
    uint32 m_nWaypointId = 0;
    uint32 m_nWaypointIndex = 0;
    bool m_bRefreshing = false;

private:
    void ShowWay();
    void ShowWaypoint();
    void ClearWaypointFields();
    void SelectWay(uint32 id);
    void CheckWaypoint(uint32 id);
    void ApplyWaypoint();
    void SelectText(int id, const WString& text);
    void ShowValidCircles();
    bool OnButton(int id);
};
