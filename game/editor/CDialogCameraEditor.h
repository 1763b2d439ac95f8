#pragma once
// The camera editor: which camera of the location is the master camera, what the direct
// camera controller looks at and chases, and the camera object's switches and distances.
// The settings are variables of the camera object, so they are saved with the location.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class GameObjectPtr;

class CDialogCameraEditor final : public CDialogOf<CDialogCameraEditor>
{
public:
    static constexpr int kTemplate = kTemplateCameraEditor;
    static constexpr int kCameras = 1172;
    static constexpr int kReload = 1022;
    static constexpr int kLookAtList = 1173;
    static constexpr int kLookAtNode = 1226;
    static constexpr int kLookAtSelected = 1035;
    static constexpr int kChaseList = 1174;
    static constexpr int kChaseSelected = 1036;
    static constexpr int kSetData = 1021;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    // A row of the three lists: the id, "," and the object's name.
    static WString RowOf(const GameObjectPtr& object);
    // What the chase list offers: actors that are no camera, waypoint or way guide.
    static bool IsChaseable(const GameObjectPtr& object);

    uint32 m_uiCameraId = 0;
    uint32 m_uiLookAtId = 0;
    uint32 m_uiChaseId = 0;

private:
    void ReadIds();
    void Reload();
    void FillChaseList();
    void FillLookAtList();
    void ShowVariables(const GameObjectPtr& camera);
    void WriteVariables(const GameObjectPtr& camera);
    void ChooseMaster();
    void SetData();
};
