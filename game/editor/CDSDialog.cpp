/*
 * Drives an editor dialog that shows the object in focus and writes changes to its controls
 * straight into that object's variables. A 199 ms timer compares the focus id with
 * m_selectedObjectId and, when they differ, has ShowSelection fill the controls from the object.
 * In the other direction, slider moves arrive in OnNotify, buttons, lists and edits in OnCommand,
 * and the movement keys in OnKeyDown; each looks the object up again through Selected. m_bUpdating
 * separates the two directions, so that filling the controls is not taken for user input. Loading
 * or saving a location resets the selected id and reads the scale factor and global settings
 * again.
 */
#include "game/editor/CDSDialog.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ValueConversion.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiRotMatrix.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/editor/DSManager.h"
#include "game/editor/EditorText.h"
#include "platform/win32/Win32.h"

using namespace dialogs;

namespace
{
constexpr float kDSPi = 3.14159265f;
constexpr float kDSTwoPi = 6.2831855f;
// Codes of T, F, G and H. OnInitDialog registers exactly these, and OnKeyDown tests against the
// same table before it acts.
const int32 kMoveKeys[] = {84, 70, 71, 72};
// The name all key registrations share; OnDestroy must pass the same one to take them back.
const char* const kHandler = "CDSDialog::OnKeyDown";

float Radians(float degrees)
{
    return degrees * kDSPi / 180.0f;
}

WString FloatText(float value)
{
    return DefaultText(static_cast<double>(value));
}

bool Flag(const GameObject& object, const char* name)
{
    return DSManager::HasFlag(object, name);
}

// Lowers only A to Z; letters such as Ä stay as they are. Target names go through it both when the
// list is filled from file names and when a choice is stored, so the two keep the same spelling.
WString Lower(WString text)
{
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

// Selects the first row that begins with the text, searched from the top (-1) and without regard
// to case. Without a match the current selection stays. The message takes a pointer to a
// std::u16string, hence the copy, which has to live until the call returns.
void SelectByPrefix(HDLG dialog, int id, const WString& text)
{
    const std::u16string prefix(text.begin(), text.end());
    const LPARAM row = SendDlgItemMessage(dialog, id, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(&prefix));
    if (row != LB_ERR)
        SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void Enable(HDLG dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on);
}

bool Checked(HDLG dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void Check(HDLG dialog, int id, bool on)
{
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

float HalfTerrain()
{
    return DSManager::HalfTerrain();
}

int32 Trunc(float value)
{
    return DSManager::Trunc(value);
}
} // namespace

// --- opening, closing, ticks ------------------------------------------------------------

intptr_t CDSDialog::OnInitDialog(uintptr_t, intptr_t)
{
    // With id 0 here, the first tick that finds a focused object sees a change and shows it.
    m_selectedObjectId = m_masterCameraId = m_defaultCameraId = 0;
    SetTimer(m_hWnd, kTimer, 199);
    // The range is packed as low word 10 and high word 1000. The bar counts hundredths, so it
    // covers scales from 0.1 to 10.
    SendDlgItemMessage(m_hWnd, kScale, TBM_SETRANGE, 1, 10 | (1000 << 16));
    // The rotation bar counts degrees on either side of m_rotationBase. Its two ends are set by
    // separate messages, and only the second one redraws the bar.
    SendDlgItemMessage(m_hWnd, kRotation, TBM_SETRANGEMIN, 0, -90);
    SendDlgItemMessage(m_hWnd, kRotation, TBM_SETRANGEMAX, 1, 90);
    SetBarPosition(kRotation, 0);
    using Handler = MethodCallback1Param<CDSDialog, bool, const EventData&>;
    // Four keys, each without a modifier and with modifier 16, make eight registrations. A key
    // added to kMoveKeys is registered here by itself, but takes the default direction in
    // OnKeyDown until it gets its own case.
    for (const int32 key : kMoveKeys)
        for (const int32 modifier : {0, 16})
            EVENTSYSTEM()->RegisterCallback(kHandler, NewCallback<Handler>(this, &CDSDialog::OnKeyDown), evtKeyRepeat,
                                            key, modifier, 0, 0);
    ReadLightColors();
    ReadSunDirection();
    // Has to come before ShowSelection, which divides by the scale factor read here.
    ReadHandheldSettings();
    FillFixedLists();
    ShowGlobalSettings(-1);
    ShowSelection();
    return 1;
}

intptr_t CDSDialog::OnDestroy(uintptr_t, intptr_t)
{
    // The callbacks point to this dialog, so they have to be gone before it is; otherwise a key
    // press would call into a destroyed object.
    EVENTSYSTEM()->UnregisterCallback(evtKeyRepeat, kHandler);
    KillTimer(m_hWnd, kTimer);
    return 1;
}

// Takes the scale factor from the settings file into DSManager's static member; if the file or key
// can't be opened, the present factor stays. The result is held between 1 and 20, so 35 becomes
// 20, and the divisions by it elsewhere can't meet zero. NaN is replaced before the clamp because
// std::clamp would pass it through: all comparisons with NaN are false.
void CDSDialog::ReadHandheldSettings()
{
    IniFile ini;
    if (ini.Open(kSettingsFile, false, false, false) && ini.SetKey("globalscalefactor"))
        DSManager::DSScaleFactor = FromString<float>(ini.GetItem(0));
    // A word reads as 0 and so becomes the least factor.
    DSManager::DSScaleFactor = std::clamp(std::isnan(DSManager::DSScaleFactor) ? 1.0f : DSManager::DSScaleFactor,
                                          1.0f, 20.0f);
    SetWindowText(m_hWnd, u"DS Editor (DS to PC Factor: " + FloatText(DSManager::DSScaleFactor) + u")");
}

// Polls for changes made outside the dialog: another master camera, other light colours, another
// focused object. Without a camera or focus system the id counts as 0.
intptr_t CDSDialog::OnTimer(uintptr_t wParam, intptr_t)
{
    if (wParam != kTimer)
        return 1;
    const uint32 master = CameraSystemImpl::Exists() ? CAMERASYSTEM()->m_uiMasterId : 0;
    if (master != m_masterCameraId)
    {
        // A camera marked for export hides while the scene is viewed through it.
        const auto hide = [](uint32 id, bool hidden) {
            GameObject* camera = GameObjectManager::GetInstance()->PeekObject(id);
            if (camera && camera->GetBoolVariable(CAMERA) && Flag(*camera, "exporttods") &&
                camera->HasVariable<bool>(INVISIBLE))
                camera->GetVariable<bool>(INVISIBLE) = hidden;
        };
        // The old camera is shown again before the new one is hidden, and the new id is kept last,
        // since the first call still needs the old one.
        hide(m_masterCameraId, false);
        hide(master, true);
        m_masterCameraId = master;
    }
    ReadLightColors();
    PaintSwatches();
    const uint32 focus = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->GetFocusId() : 0;
    if (focus != m_selectedObjectId)
    {
        Enable(m_hWnd, kTarget, focus != 0);
        m_selectedObjectId = focus;
        // Cleared first because ShowSelection sets the base only when the object can be found.
        m_rotationBase = 0.0f;
        ShowSelection();
    }
    return 1;
}

// Looks the object up by id on each call instead of keeping a pointer, since it may be deleted
// while its id is still selected. Callers have to expect null.
GameObject* CDSDialog::Selected() const
{
    return m_selectedObjectId ? GameObjectManager::GetInstance()->PeekObject(m_selectedObjectId) : nullptr;
}

// --- the selected object ----------------------------------------------------------------

void CDSDialog::ShowSelection()
{
    // Setting the text of an edit control sends EN_CHANGE, which OnCommand would write back into
    // the object as camera names or paddock text. While this is true OnCommand ignores everything,
    // so each way out of this method has to clear it.
    m_bUpdating = true;
    GameObject* object = Selected();
    // Also taken when the id is set but its object no longer exists.
    if (!m_selectedObjectId || !object)
    {
        for (int id : {kInfo, kScaleFixed, kScaleText, kFolder, kPaddock, kCameraNames})
            SetItemText(id, WString());
        Check(m_hWnd, kPortal, true);
        for (int id : {kNone, kSpawnFrom, kSpawnAny, kAnimal, kMounted, kNoCollision})
            Check(m_hWnd, id, false);
        for (int id : {kDefaultCamera, kCameraNames, kFollow})
            Enable(m_hWnd, id, false);
        m_bUpdating = false;
        return;
    }
    DSObjectEntry entry;
    // An object without an entry gets one on first being shown, made from its own folder and not
    // marked as world object. Merely selecting an object can therefore add an entry to DSManager.
    if (!DSManager::GetObjectEntry(m_selectedObjectId, entry))
    {
        entry = {object->GetFolder(), false};
        DSManager::SetObjectEntry(m_selectedObjectId, entry);
    }
    // The angle, in radians, that the middle of the rotation bar stands for from now on.
    m_rotationBase = object->GetVariable<NiPoint3>(ROTATION, nullptr).z;

    const NiPoint3& p = object->GetVariable<NiPoint3>(TRANSLATION, nullptr);
    const float half = HalfTerrain(), inverse = 1.0f / DSManager::DSScaleFactor;
    WString info = object->GetFolder() + u"\\" + object->GetName() + u"\n(id: " +
                   ToWide(ToString<uint32>(m_selectedObjectId)) + u")";
    if (entry.world)
        info += u"\n(world)";
    // The position is measured from the middle of the terrain, in 4096ths of a unit, divided by
    // the scale factor. The order is x, height, then y with its sign turned. With a half terrain
    // of 512, a factor of 2 and an object at (520, 500, 3), this gives 8 * 4096 / 2 = 16384, 3 *
    // 4096 / 2 = 6144 and -12 * -4096 / 2 = 24576.
    info += u"\nDS Position: " + ToWide(ToString<int32>(Trunc((p.x - half) * 4096.0f * inverse))) + u"," +
            ToWide(ToString<int32>(Trunc(p.z * 4096.0f * inverse))) + u"," +
            ToWide(ToString<int32>(Trunc((p.y - half) * -4096.0f * inverse))) + u"\n";
    SetItemText(kInfo, info);
    Check(m_hWnd, kWorld, entry.world);

    const bool hasTarget = object->HasVariable<WString>(TARGETLOCATION);
    WString target = u"<none>";
    for (int id : {kNone, kPortal, kSpawnFrom, kSpawnAny})
        Check(m_hWnd, id, false);
    // A portal takes precedence over a spawn if both are set. "Mounted only" can be changed just
    // for portals and "animal" just for spawns; the box that doesn't apply is cleared and
    // disabled.
    if (object->GetBoolVariable(PORTAL))
    {
        Check(m_hWnd, kPortal, true);
        target = hasTarget ? object->GetVariable<WString>(TARGETLOCATION) : WString();
        Check(m_hWnd, kMounted, Flag(*object, "usemountedonly"));
        Enable(m_hWnd, kMounted, true);
        Check(m_hWnd, kAnimal, false);
        Enable(m_hWnd, kAnimal, false);
    }
    else if (Flag(*object, "spawn"))
    {
        // "spawnany" wins over a stored target. A spawn with neither shows as none.
        if (Flag(*object, "spawnany"))
            Check(m_hWnd, kSpawnAny, true);
        else if (hasTarget)
        {
            Check(m_hWnd, kSpawnFrom, true);
            target = object->GetVariable<WString>(TARGETLOCATION);
        }
        else
            Check(m_hWnd, kNone, true);
        Check(m_hWnd, kAnimal, Flag(*object, "spawnanimal"));
        Enable(m_hWnd, kAnimal, true);
        Check(m_hWnd, kMounted, false);
        Enable(m_hWnd, kMounted, false);
    }
    else
    {
        Check(m_hWnd, kNone, true);
        for (int id : {kMounted, kAnimal})
        {
            Check(m_hWnd, id, false);
            Enable(m_hWnd, id, false);
        }
    }
    SelectByPrefix(m_hWnd, kTarget, target);

    SetItemText(kFolder, entry.folder);
    Check(m_hWnd, kAttach, Flag(*object, "attachtoavatar"));
    Check(m_hWnd, kNoCollision, Flag(*object, "nocollision"));
    SetItemText(kPaddock, object->HasVariable<String>("paddockanimal")
                              ? ToWide(object->GetVariable<String>("paddockanimal", nullptr))
                              : WString());

    const bool camera = object->GetBoolVariable(CAMERA);
    // The camera controls are enabled for cameras only; for other objects they are also emptied or
    // unchecked below.
    for (int id : {kDefaultCamera, kCameraNames, kFollow})
        Enable(m_hWnd, id, camera);
    WString names;
    if (camera && object->HasVariable<STDvector<WString>>("cameraname"))
    {
        const STDvector<WString>& list = object->GetVariable<STDvector<WString>>("cameraname", nullptr);
        // Joined with commas and no spaces, the form SetCameraNames splits again.
        for (std::size_t i = 0; i < list.size(); ++i)
            names += (i ? u"," : u"") + list[i];
    }
    SetItemText(kCameraNames, names);
    Check(m_hWnd, kDefaultCamera, camera && Flag(*object, "defaultcamera"));
    Check(m_hWnd, kFollow, camera && Flag(*object, "fokusmainactor"));

    // The bars are put where the object stands; the labels are filled here, since a
    // bar's repaint at the position put writes nothing back.
    int position = 100;
    if (object->HasVariable<STDvector<float>>(GRAPHICSCALE) &&
        !object->GetVariable<STDvector<float>>(GRAPHICSCALE).empty())
        position = Trunc(object->GetVariable<STDvector<float>>(GRAPHICSCALE)[0] * 100.0f);
    SetBarPosition(kScale, -position);
    SetBarPosition(kScale, position);
    SetBarPosition(kRotation, 10);
    SetBarPosition(kRotation, 0);
    // Read back from the bar, not from the object, so the labels agree with the bar even where the
    // object's scale lies outside the bar's range.
    const float s = static_cast<float>(GetBarPosition(kScale)) * 0.01f;
    SetItemText(kScaleText, FloatText(s));
    // The scale in 4096ths after division by the factor: scale 1.5 with factor 2 gives 1.5 * 4096
    // / 2 = 3072. ApplyScale uses the same formula; change both together.
    SetItemText(kScaleFixed,
                ToWide(ToString<uint32>(static_cast<uint32>(Trunc(s * 4096.0f / DSManager::DSScaleFactor)))));
    m_bUpdating = false;
}

// Turns a bar position into a scale (250 becomes 2.5) and stores it as the first element of the
// object's scale list, leaving further elements alone.
void CDSDialog::ApplyScale(int position)
{
    GameObject* object = Selected();
    if (!object)
        return;
    if (!object->HasVariable<STDvector<float>>(GRAPHICSCALE))
    {
        bool added = false;
        object->AddVariable<STDvector<float>>("graphicscale", &added);
    }
    // Adding the variable may not have worked, so its presence is tested again before a reference
    // to it is taken.
    if (!object->HasVariable<STDvector<float>>(GRAPHICSCALE))
        return;
    STDvector<float>& scales = object->GetVariable<STDvector<float>>(GRAPHICSCALE);
    const float s = static_cast<float>(position) * 0.01f;
    // A list that was just added, or was stored empty, has no element 0 to assign to.
    if (scales.empty())
        scales.push_back(s);
    else
        scales[0] = s;
    SetItemText(kScaleText, FloatText(s));
    SetItemText(kScaleFixed,
                ToWide(ToString<uint32>(static_cast<uint32>(Trunc(s * 4096.0f / DSManager::DSScaleFactor)))));
    // Comes last, so that the graphic is set up with the new scale already in the variable.
    object->InitGraphic();
}

intptr_t CDSDialog::OnNotify(uintptr_t, intptr_t lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header)
        return 1;
    const int id = static_cast<int>(header->idFrom);
    // Moves the dialog made itself must not reach the object; only those TakeUserMove accepts go
    // on.
    if ((id != kScale && id != kRotation) || !TakeUserMove(id))
        return 1;
    GameObject* object = Selected();
    if (!object)
        return 1;
    if (id == kScale)
        ApplyScale(GetBarPosition(kScale));
    else
        COLLISIONSYSTEM()->SetObjectRotation(GameObjectPtr(object),
                                             Radians(static_cast<float>(GetBarPosition(kRotation))) + m_rotationBase);
    return 1;
}

// Moves the selected object over the ground relative to the view: T along the camera's direction,
// G against it, F and H a quarter turn to either side. It returns false in every case, also after
// a move.
bool CDSDialog::OnKeyDown(const EventData& event)
{
    if (std::find(std::begin(kMoveKeys), std::end(kMoveKeys), event.key) == std::end(kMoveKeys))
        return false;
    const float factor = event.modifier == 16 ? 8.0f : 2.0f;
    GameObject* object = Selected();
    if (!object || !CameraSystemImpl::Exists())
        return false;
    // The camera's x axis in world space. Dropping z keeps the object at its height, and since the
    // rest is not brought back to full length, a tilted camera gives shorter steps: at 60 degrees
    // of pitch the factor 2 moves it by 1.
    NiPoint3 d = CAMERASYSTEM()->m_kMasterRotation * NiPoint3(1.0f, 0.0f, 0.0f);
    d.x *= factor;
    d.y *= factor;
    d.z = 0.0f;
    NiRotMatrix turn;
    switch (event.key)
    {
    case 'G': d = NiPoint3(-d.x, -d.y, -d.z); break;
    case 'F':
        turn.SetRotationZ(-kDSPi / 2.0f);
        d = turn * d;
        break;
    case 'H':
        turn.SetRotationZ(kDSPi / 2.0f);
        d = turn * d;
        break;
    default: break;
    }
    const NiPoint3 to = object->GetVariable<NiPoint3>(TRANSLATION, nullptr) + d;
    COLLISIONSYSTEM()->MoveObjectTo(GameObjectPtr(object), to);
    return false;
}

// --- commands ---------------------------------------------------------------------------

void CDSDialog::SetFlag(GameObject& object, const char* name, bool on)
{
    if (!on)
    {
        object.RemoveVariable<bool>(name);
        return;
    }
    if (!object.HasVariable<bool>(name))
        object.AddVariable<bool>(name, true);
    object.GetVariable<bool>(name) = true;
}

// Splits the edit's text at commas and replaces the whole list. "a,,b" gives "a", an empty name
// and "b"; "a," gives just "a", and an empty text an empty list. Blanks around names are kept. It
// runs on each change of the text, so half-typed names are stored too.
void CDSDialog::SetCameraNames(GameObject& object)
{
    WString text = GetItemText(kCameraNames);
    STDvector<WString> names;
    for (std::size_t comma = text.find(u','); comma != WString::npos; comma = text.find(u','))
    {
        names.push_back(text.substr(0, comma));
        text.erase(0, comma + 1);
    }
    if (!text.empty())
        names.push_back(text);
    if (object.HasVariable<STDvector<WString>>("cameraname"))
        object.GetVariable<STDvector<WString>>("cameraname", nullptr) = names;
    else
        object.AddVariable<STDvector<WString>>("cameraname", names);
}

// Brings the object's variables in line with the target list and the radio buttons; id tells which
// control was used. Portal and spawn exclude each other, so each branch that sets one removes the
// other.
void CDSDialog::PortalOrSpawn(int id)
{
    GameObject* object = Selected();
    if (!object)
        return;
    const WString t = GetComboSelection(kTarget);
    const bool any = Checked(m_hWnd, kSpawnAny);
    const bool fromCombo = id == kTarget;
    const auto removeTarget = [object] { object->RemoveVariable<WString>("targetlocation"); };
    const auto ensureTarget = [object] {
        if (!object->HasVariable<WString>(TARGETLOCATION))
            object->AddVariable<WString>("targetlocation", WString());
    };
    // No target and not "spawn any" means neither portal nor spawn, whichever other button is
    // checked. A portal therefore comes into being only once a target is chosen.
    if ((t.empty() || t == u"<none>") && !any)
    {
        object->RemoveVariable<bool>("portal");
        object->RemoveVariable<bool>("spawn");
        object->RemoveVariable<bool>("spawnany");
        removeTarget();
        Enable(m_hWnd, kMounted, false);
        Enable(m_hWnd, kAnimal, false);
    }
    else if (Checked(m_hWnd, kPortal))
    {
        SetFlag(*object, "portal", true);
        ensureTarget();
        object->RemoveVariable<bool>("spawn");
        object->RemoveVariable<bool>("spawnany");
        object->GetVariable<WString>(TARGETLOCATION) = Lower(t);
        Enable(m_hWnd, kMounted, true);
        Enable(m_hWnd, kAnimal, false);
    }
    else if (Checked(m_hWnd, kSpawnFrom) || (any && fromCombo))
    {
        SetFlag(*object, "spawn", true);
        ensureTarget();
        object->RemoveVariable<bool>("portal");
        object->RemoveVariable<bool>("spawnany");
        object->GetVariable<WString>(TARGETLOCATION) = Lower(t);
        Enable(m_hWnd, kMounted, false);
        Enable(m_hWnd, kAnimal, true);
        if (any && fromCombo)
        {
            Check(m_hWnd, kSpawnAny, false);
            Check(m_hWnd, kSpawnFrom, true);
        }
    }
    else if (any)
    {
        SetFlag(*object, "spawn", true);
        SetFlag(*object, "spawnany", true);
        removeTarget();
        object->RemoveVariable<bool>("portal");
        Enable(m_hWnd, kMounted, false);
        Enable(m_hWnd, kAnimal, true);
        SelectByPrefix(m_hWnd, kTarget, u"<none>");
    }
}

// Works for portals with a target only; a spawn's target is not followed.
void CDSDialog::SwitchToTarget()
{
    GameObject* object = Selected();
    if (!object || !object->HasVariable<bool>(PORTAL) || !object->HasVariable<WString>(TARGETLOCATION))
        return;
    // A copy, since the name is still needed after a save and while the import replaces the
    // location.
    const WString target = object->GetVariable<WString>(TARGETLOCATION);
    const WString text = u"You want to switch to the location \"" + target +
                         u"\"\nDo you want to save the current location?\n(any unsaved progress will be lost!)";
    if (win32::MessageBox(text, u"Save current location?", win32::MB_YESNO | win32::MB_ICONINFORMATION) ==
        win32::IDYES)
        LoadOrSaveLocation(false);
    // m_locationFolder already ends with a backslash; FillTargetLocations sets it.
    DSManager::ImportLocation(m_locationFolder + target);
}

void CDSDialog::ItemView()
{
    // Without a selection the box is unchecked again, so it doesn't claim a view that was not set
    // up.
    if (!m_selectedObjectId)
    {
        Check(m_hWnd, kItemView, false);
        return;
    }
    if (!DirectCameraControllerImpl::Exists())
        return;
    DirectCameraControllerImpl* controller = DIRECTCAMERACONTROLLER();
    if (Checked(m_hWnd, kItemView))
    {
        controller->SetEnabled(false);
        controller->ZoomOutFully();
        controller->SetInteractor(m_selectedObjectId);
        controller->SetLookAt(m_selectedObjectId, String());
    }
    else
        controller->SetEnabled(true);
}

// Turns the object by 90 degrees and makes the result the new base, with the bar back at 0. One
// correction is enough for a stored angle between 0 and a full turn: a right turn from 0 gives
// -1.571 + 6.283 = 4.712, a left turn from 5.5 gives 7.071 - 6.283 = 0.788.
void CDSDialog::QuarterTurn(bool left)
{
    GameObject* object = Selected();
    if (!object)
        return;
    float r = object->GetVariable<NiPoint3>(ROTATION, nullptr).z + (left ? Radians(90.0f) : -Radians(90.0f));
    if (r > kDSTwoPi)
        r -= kDSTwoPi;
    if (r < 0.0f)
        r += kDSTwoPi;
    m_rotationBase = r;
    COLLISIONSYSTEM()->SetObjectRotation(GameObjectPtr(object), r);
    SetBarPosition(kRotation, 10);
    SetBarPosition(kRotation, 0);
}

intptr_t CDSDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(LowWord(wParam));
    const uint32 code = HighWord(wParam);
    // Ignores what the controls report while ShowSelection fills them.
    if (m_bUpdating)
        return 1;
    // May be null; the cases that write to the object test it first.
    GameObject* object = Selected();
    switch (id)
    {
    case kLoad: LoadOrSaveLocation(true); return 1;
    case kSave: LoadOrSaveLocation(false); return 1;
    case kDSMode: DSManager::SetDSMode(!DSManager::IsDSMode()); return 1;
    case kWorld:
        if (m_selectedObjectId)
            DSManager::SetWorldObject(m_selectedObjectId, Checked(m_hWnd, kWorld));
        return 1;
    case kOrigin: DSManager::OriginAtWorldObject = Checked(m_hWnd, kOrigin); return 1;
    case kAnimal:
    case kMounted:
    case kAttach:
    case kFollow:
    case kNoCollision:
    {
        const char* name = id == kAnimal    ? "spawnanimal"
                           : id == kMounted ? "usemountedonly"
                           : id == kAttach  ? "attachtoavatar"
                           : id == kFollow  ? "fokusmainactor"
                                            : "nocollision";
        if (object)
            SetFlag(*object, name, Checked(m_hWnd, id));
        return 1;
    }
    case kDefaultCamera:
        if (!object)
            return 1;
        // Takes the flag from the camera last chosen here before the new one gets it. If that is
        // the same camera, the next SetFlag puts the flag back.
        if (Checked(m_hWnd, id) && m_defaultCameraId != 0)
            if (GameObject* previous = GameObjectManager::GetInstance()->PeekObject(m_defaultCameraId))
                SetFlag(*previous, "defaultcamera", false);
        SetFlag(*object, "defaultcamera", Checked(m_hWnd, id));
        m_defaultCameraId = m_selectedObjectId;
        return 1;
    case kCameraNames:
        if (object && code == EN_CHANGE)
            SetCameraNames(*object);
        return 1;
    case kPaddock:
        // The variable is added at the first change. Emptying the field stores an empty string and
        // does not remove the variable.
        if (object && code == EN_CHANGE)
        {
            const String text = ToNarrow(GetItemText(kPaddock));
            if (object->HasVariable<String>("paddockanimal"))
                object->GetVariable<String>("paddockanimal", nullptr) = text;
            else
                object->AddVariable<String>("paddockanimal", text);
        }
        return 1;
    case kTarget:
        if (code == CBN_SELCHANGE)
            PortalOrSpawn(id);
        return 1;
    case kPortal:
    case kSpawnFrom:
    case kSpawnAny: PortalOrSpawn(id); return 1;
    case kSwitch: SwitchToTarget(); return 1;
    case kItemView: ItemView(); return 1;
    case kRotationReset:
        if (object)
            COLLISIONSYSTEM()->SetObjectRotation(GameObjectPtr(object), 0.0f);
        return 1;
    case kLeft:
    case kRight: QuarterTurn(id == kLeft); return 1;
    default: PanelCommand(id, code); return 1;
    }
}

// --- files ------------------------------------------------------------------------------

void CDSDialog::LoadOrSaveLocation(bool load)
{
    const WString path = ChooseFileName(WString(), u"loc", load, u"Location");
    if (path.empty())
        return;
    if (load)
    {
        // The folder of the chosen file supplies the possible targets: "C:\maps\farm.loc" gives
        // "C:\maps". A forward slash is looked for only if there is no backslash.
        std::size_t slash = path.rfind(u'\\');
        if (slash == WString::npos)
            slash = path.rfind(u'/');
        if (slash != WString::npos)
            FillTargetLocations(path.substr(0, slash));
        FillFixedLists();
        DSManager::ImportLocation(path);
    }
    else
        DSManager::ExportLocation(path);
    // Makes the next tick see the focused object as new and fill the controls again, since its
    // data may have changed with the location.
    m_selectedObjectId = 0;
    ReadHandheldSettings();
    ShowGlobalSettings(-1);
}

void CDSDialog::FillTargetLocations(const WString& folder)
{
    SendDlgItemMessage(m_hWnd, kTarget, CB_RESETCONTENT, 0, 0);
    AddRow(kTarget, true, u"<none>");
    m_locationFolder = folder + u"\\";
    std::vector<win32::FindData> entries;
    win32::FindFiles(std::u16string(m_locationFolder.begin(), m_locationFolder.end()) + u"*.*", entries);
    for (const win32::FindData& entry : entries)
    {
        if (entry.isFolder)
            continue;
        // Lowered before the extension is tested, so "Farm.LOC" is listed as "farm". The search
        // for the last dot keeps earlier ones: "farm.v2.loc" becomes "farm.v2".
        const WString name = Lower(WString(entry.name.begin(), entry.name.end()));
        const std::size_t dot = name.rfind(u'.');
        if (dot != WString::npos && name.substr(dot + 1) == u"loc")
            AddRow(kTarget, true, name.substr(0, dot));
    }
}

WString CDSDialog::GetComboSelection(int id) const
{
    const LPARAM row = SendDlgItemMessage(m_hWnd, id, CB_GETCURSEL, 0, 0);
    if (row == LB_ERR)
        return WString();
    std::u16string text;
    SendDlgItemMessage(m_hWnd, id, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text));
    text.resize(std::min<std::size_t>(text.size(), 511));
    return WString(text.begin(), text.end());
}

String CDSDialog::GetShopListSelection() const
{
    // LB_ERR is the answer when no row is selected; it must not go on as a row number, so the
    // result is an empty string.
    const LPARAM row = SendDlgItemMessage(m_hWnd, kShopList, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR)
        return String();
    std::u16string text;
    SendDlgItemMessage(m_hWnd, kShopList, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text));
    return ToNarrow(text);
}
