/*
 * Lets the designer pick the master camera, its look-at target and node, the object it chases and
 * its variables. ReadIds fetches the current ids from the camera system and the direct camera
 * controller, and the fill methods turn them into rows and chosen entries. Between messages the
 * dialog keeps ids rather than objects and looks each object up again when needed. Choosing a
 * camera or taking over the focused object acts at once, while list choices, the node text and the
 * variables wait for SetData.
 */
#include "game/editor/CDialogCameraEditor.h"

#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/build/BuildSystemImpl.h"
#include "game/editor/EditorText.h"

using namespace dialogs;

namespace
{
// The camera's variables and their controls: a check box for a bool, an edit for a float.
struct CameraField
{
    HashKey key;
    const char16_t* name;
    int id;
    bool isFloat;
};
// The isFloat flag must match the type under which the camera holds the variable, since reading,
// writing and the presence test all choose their type by it. The name serves only the message
// about missing variables.
const CameraField kCameraFields[] = {
    {LOOKATMODE, u"LOOKATMODE", 1227, false},     {CHASEMODE, u"CHASEMODE", 1216, false},
    {LIFTHEIGHT, u"LIFTHEIGHT", 1217, true},      {TWISTANGLE, u"TWISTANGLE", 1218, true},
    {LOCKDIRECTION, u"LOCKDIRECTION", 1223, false}, {LOCKZOOM, u"LOCKZOOM", 1219, false},
    {LOCKTAKEOFF, u"LOCKTAKEOFF", 1220, false},   {LOCKTOUCHDOWN, u"LOCKTOUCHDOWN", 1221, false},
    {LOCKMOVE, u"LOCKMOVE", 1222, false},         {DIRECTMODE, u"DIRECTMODE", 1224, false},
    {ZOOMEGOVIEW, u"ZOOMEGOVIEW", 1225, true},    {ZOOMGODVIEW, u"ZOOMGODVIEW", 1228, true},
};

// Id 0 means no object here and skips the lookup. Callers test the result before using it.
GameObjectPtr CameraFind(uint32 id)
{
    GameObjectPtr object;
    if (id)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// The id a row starts with; 0 for a row without a number.
uint32 IdOfRow(const WString& row)
{
    uint32 id = 0;
    for (const char16_t c : row)
    {
        if (c < u'0' || c > u'9')
            break;
        // Undoes RowOf: "123,lamp" builds 1, 12, 123 and stops at the comma. An empty row, as
        // GetChosenRow returns without a choice, gives 0.
        id = id * 10 + static_cast<uint32>(c - u'0');
    }
    return id;
}

// The first word of the node edit, as the camera's node names are narrow.
String FirstWord(const WString& text)
{
    const std::size_t start = text.find_first_not_of(u" \t");
    if (start == WString::npos)
        return String();
    const std::size_t end = text.find_first_of(u" \t", start);
    // The view's substr takes a length, hence end - start: "  head left" has start 2 and end 6,
    // which gives "head". Blank text has already returned an empty node name.
    return ToNarrow(std::u16string_view(text).substr(start, end == WString::npos ? WString::npos : end - start));
}

uint32 PreviewId()
{
    return BuildSystemImpl::Exists() ? BUILDSYSTEM()->m_uiBuildObjectId : 0;
}
} // namespace

// The id comes first so that IdOfRow can recover it and objects of the same name keep different
// rows. An unnamed object 12 becomes "12,". The object must not be null.
WString CDialogCameraEditor::RowOf(const GameObjectPtr& object)
{
    const std::string id = std::to_string(object->GetId());
    WString row(id.begin(), id.end());
    row += u",";
    if (object->HasVariable<WString>(OBJECTNAME))
        row += object->GetVariable<WString>(OBJECTNAME);
    return row;
}

// Cameras, waypoints and way guides are refused even when they are flagged as actors. A null
// object is refused too, so callers need no test of their own.
bool CDialogCameraEditor::IsChaseable(const GameObjectPtr& object)
{
    return object && object->GetBoolVariable(ACTOR) && !object->GetBoolVariable(CAMERA) &&
           !object->GetBoolVariable(WAYPOINT) && !object->GetBoolVariable(WAYGUIDE);
}

intptr_t CDialogCameraEditor::OnInitDialog(uintptr_t, intptr_t)
{
    ClearRows(kCameras, true);
    // Needed before the rows are matched, because the master's row is chosen by m_uiCameraId.
    ReadIds();
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // The camera list is filled only here, from the "camera" folder. Reload does not refresh it,
    // so a camera added later appears when the dialog is next opened.
    const auto cameras = objects->m_FolderIndex.find(u"camera");
    if (cameras != objects->m_FolderIndex.end())
        for (const auto& [id, camera] : cameras->second)
            if (camera)
                AddRow(kCameras, true, RowOf(camera));
    if (const GameObjectPtr master = CameraFind(m_uiCameraId))
        ChooseRow(kCameras, true, RowOf(master));
    Reload();
    return 1;
}

intptr_t CDialogCameraEditor::OnCommand(uintptr_t wParam, intptr_t)
{
    // Every notification of a control counts, as the designer expects of these few controls.
    switch (LowWord(wParam))
    {
    // Reload leaves the camera list itself alone, so handling this notification does not alter the
    // control that sent it.
    case kCameras: ChooseMaster(); return 1;
    case kReload: Reload(); return 1;
    case kLookAtList:
        // Any notification of the list puts the camera's present node back into the edit,
        // whichever row is chosen. It replaces text typed there before.
        if (const GameObjectPtr camera = CameraFind(m_uiCameraId); camera && camera->HasVariable<String>(LOOKATNODE))
            SetItemText(kLookAtNode, ToWide(camera->GetVariable<String>(LOOKATNODE)));
        return 1;
    case kLookAtSelected:
        // Compared with the id already held because every notification of the button arrives here.
        // If 7 is held and 9 has the focus, 9 is set once, and a repeat finds them equal. Without
        // a focus the id is 0, which is passed on as well when it differs.
        if (const uint32 selected = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
            selected != m_uiLookAtId)
        {
            DIRECTCAMERACONTROLLER()->SetLookAt(selected, String());
            // Stored before refilling, since FillLookAtList chooses its row by this id.
            m_uiLookAtId = selected;
            FillLookAtList();
        }
        return 1;
    case kChaseSelected:
        if (const uint32 selected = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
            selected != m_uiChaseId)
        {
            DIRECTCAMERACONTROLLER()->SetInteractor(selected);
            // As with the look-at target, FillChaseList reads this id, so it is set first.
            m_uiChaseId = selected;
            FillChaseList();
        }
        return 1;
    case kChaseList: return 1;
    case kSetData: SetData(); return 1;
    default: return 0;
    }
}

void CDialogCameraEditor::ReadIds()
{
    m_uiCameraId = CameraSystemImpl::Exists() ? CAMERASYSTEM()->m_uiMasterId : 0;
    // The controller is used without an existence test, unlike the camera system, so it must be
    // available whenever this dialog opens or reloads.
    DirectCameraControllerImpl* controller = DIRECTCAMERACONTROLLER();
    m_uiLookAtId = controller->GetLookAtId();
    m_uiChaseId = controller->GetInteractorId();
}

void CDialogCameraEditor::Reload()
{
    ReadIds();
    const GameObjectPtr camera = CameraFind(m_uiCameraId);
    // Without a master camera the lists and fields keep what they showed before.
    if (!camera)
        return;
    FillChaseList();
    FillLookAtList();
    ShowVariables(camera);
}

void CDialogCameraEditor::FillChaseList()
{
    ClearRows(kChaseList, true);
    // The object the build system is currently placing is kept out of the chase list. PreviewId
    // gives 0 when there is no build system.
    const uint32 preview = PreviewId();
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (id != preview && IsChaseable(object))
            AddRow(kChaseList, true, RowOf(object));
    // A chased object that IsChaseable refuses has no row, so nothing is chosen. SetData then
    // leaves the controller's chase target as it is.
    if (const GameObjectPtr chased = CameraFind(m_uiChaseId))
        ChooseRow(kChaseList, true, RowOf(chased));
}

void CDialogCameraEditor::FillLookAtList()
{
    ClearRows(kLookAtList, true);
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object)
            AddRow(kLookAtList, true, RowOf(object));
    const GameObjectPtr target = CameraFind(m_uiLookAtId);
    const GameObjectPtr camera = CameraFind(m_uiCameraId);
    // The order of the tests matters: the row is chosen even when there is no camera, and the
    // camera is tested before its variable is asked for. If the target has no row, the node edit
    // keeps its text.
    if (target && ChooseRow(kLookAtList, true, RowOf(target)) && camera && camera->HasVariable<String>(LOOKATNODE))
        SetItemText(kLookAtNode, ToWide(camera->GetVariable<String>(LOOKATNODE)));
}

void CDialogCameraEditor::ShowVariables(const GameObjectPtr& camera)
{
    for (const CameraField& field : kCameraFields)
    {
        // A missing float shows as zero, but WriteVariables tests for the variable again, so that
        // zero is not stored.
        if (field.isFloat)
            SetItemFloat(field.id, camera->HasVariable<float>(field.key) ? camera->GetVariable<float>(field.key) : 0.0f,
                         2);
        else
            CheckDlgButton(m_hWnd, field.id, camera->GetBoolVariable(field.key) ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CDialogCameraEditor::WriteVariables(const GameObjectPtr& camera)
{
    WString missing;
    for (const CameraField& field : kCameraFields)
    {
        // A camera without the variable keeps going without it: a write would land in the
        // default every other object reads for a missing variable.
        const bool has = field.isFloat ? camera->HasVariable<float>(field.key) : camera->HasVariable<bool>(field.key);
        // The separator goes before every name but the first, giving for example "LIFTHEIGHT,
        // LOCKZOOM".
        if (!has)
            missing += (missing.empty() ? u"" : u", ") + WString(field.name);
        else if (field.isFloat)
            camera->GetVariable<float>(field.key) = GetItemFloat(field.id);
        else
            camera->GetVariable<bool>(field.key) = IsDlgButtonChecked(m_hWnd, field.id) == BST_CHECKED;
    }
    if (!missing.empty())
        ErrorAt(u"CDialogCameraEditor", __LINE__)->Debug(u"Set Data: the camera has no " + missing + u"; left out");
}

void CDialogCameraEditor::ChooseMaster()
{
    const uint32 id = IdOfRow(GetChosenRow(kCameras, true));
    // With no row chosen the master stays. The reload still follows and reads the id back from the
    // camera system instead of assuming that the request was met.
    if (id != 0 && CameraSystemImpl::Exists())
        CAMERASYSTEM()->SetMaster(id);
    Reload();
}

void CDialogCameraEditor::SetData()
{
    const GameObjectPtr camera = CameraFind(m_uiCameraId);
    // Without a master camera nothing is sent, not even the look-at or chase target.
    if (!camera)
        return;
    DirectCameraControllerImpl* controller = DIRECTCAMERACONTROLLER();
    const WString lookAt = GetChosenRow(kLookAtList, true);
    // No chosen row means "leave as it is", not "clear": the controller keeps its target, and a
    // node typed in the edit is not sent either.
    if (!lookAt.empty())
    {
        m_uiLookAtId = IdOfRow(lookAt);
        controller->SetLookAt(m_uiLookAtId, FirstWord(GetItemText(kLookAtNode)));
    }
    const WString chase = GetChosenRow(kChaseList, true);
    if (!chase.empty())
    {
        // Kept in step with the controller, so that the button for the focused object compares
        // against the target now in force.
        m_uiChaseId = IdOfRow(chase);
        controller->SetInteractor(m_uiChaseId);
    }
    WriteVariables(camera);
}
