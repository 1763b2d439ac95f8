/*
 * Fills and refreshes one row of the staff list and runs the drag that carries a member out of it.
 * Plain rows and the single drag entry share one class, and IsDragEntry decides which half of the
 * behaviour applies. A pressed move on a row loads and opens the drag entry, which looks the
 * member up by id, centres itself on the mouse and remembers where to glide back to. Releasing it
 * offers the member to the airplane's crew tab and then closes the entry, which starts the glide.
 * The list's mode decides which texts and icons show, and cached values keep unchanged refreshes
 * cheap.
 */
#include "game/management/GuiStaffListEntry.h"

#include <limits>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/Singleton.h"
#include "base/utils/ToWString.h"
#include "game/airplanewindows/GuiAirplaneinfoStaff.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiGlobals.h"
#include "game/management/GuiStaffList.h"
#include "game/objects/FindVariable.h"
#include "game/people/StaffAIController.h"

namespace
{
// The one drag entry; the list's rows are plain instances.
class GuiStaffListDragEntry final : public GuiStaffListEntry, public Singleton<GuiStaffListDragEntry>
{
public:
    GuiStaffListDragEntry() = default;
};

// Asks the list singleton, not the list given to the constructor, so the drag entry, which has
// none, follows the same mode as the rows.
int32 StaffListMode()
{
    return GUISTAFFLIST()->GetMode();
}

void SetTextIfChanged(gui::Text* text, const WString& value)
{
    if (text && text->GetText() != value)
        text->SetText(value, true);
}

void ShowOnly(gui::Component* component, bool shown)
{
    if (component && component->IsVisible() != shown)
        component->SetVisible(shown);
}

int32 ScreenWidth()
{
    return gui::Manager::Exists() ? GUIMANAGER()->GetScreenWidth() : 0;
}

int32 ScreenHeight()
{
    return gui::Manager::Exists() ? GUIMANAGER()->GetScreenHeight() : 0;
}

// A pixel point as the glide's end, in screen fractions, at the entry's own size.
void AimGlide(gui::ControllerSetUVPosSize* glide, int32 x, int32 y)
{
    // On a screen 800 pixels wide, x = 400 becomes 0.5. Without a manager the size is 0 and the
    // end falls back to 0 instead of dividing by zero.
    const int32 width = ScreenWidth();
    const int32 height = ScreenHeight();
    glide->m_fEnd[0] = width > 0 ? static_cast<float>(x) / static_cast<float>(width) : 0.0f;
    glide->m_fEnd[1] = height > 0 ? static_cast<float>(y) / static_cast<float>(height) : 0.0f;
    glide->m_fEnd[2] = 1.0f;
    glide->m_fEnd[3] = 1.0f;
    // Position ends are absolute screen fractions while size ends are factors of the entry's size,
    // so 1.0 leaves the size alone.
    glide->m_iEndMode[0] = gui::ControllerSetUVPosSize::Absolute;
    glide->m_iEndMode[1] = gui::ControllerSetUVPosSize::Absolute;
    glide->m_iEndMode[2] = gui::ControllerSetUVPosSize::Factor;
    glide->m_iEndMode[3] = gui::ControllerSetUVPosSize::Factor;
}
} // namespace

GuiStaffListEntry* GUISTAFFLISTENTRY()
{
    return GuiStaffListDragEntry::Instance();
}

bool GuiStaffListEntry::LoadDragEntry()
{
    GuiStaffListEntry* drag = GUISTAFFLISTENTRY();
    // No window table loads it: its layout comes with the first drag.
    if (!drag->m_bInitialised && !drag->EnsureLoaded())
        drag->LoadGuiLayer(false);
    // Success is read from the flag, not from the load calls, so an entry that was already loaded
    // and one loaded just now are answered alike.
    return drag->m_bInitialised;
}

GuiStaffListEntry::GuiStaffListEntry(GuiStaffList* list) : GuiObjectListEntry(u"stafflistentry", list) {}

GuiStaffListEntry::GuiStaffListEntry() : GuiObjectListEntry(u"stafflistentry", nullptr) {}

GuiStaffListEntry::~GuiStaffListEntry() = default;

// Rows ask this too, perhaps before there is a drag entry, so Exists is tested before Instance.
bool GuiStaffListEntry::IsDragEntry() const
{
    return GuiStaffListDragEntry::Exists() && GuiStaffListDragEntry::Instance() == this;
}

// Finds the layout's controls once; a second call returns false, as does a required control that
// is missing. Select and FillValues later use the pointers after testing only m_bInitialised, so a
// control they need must be fetched here with a failing return.
bool GuiStaffListEntry::BuildEntryControls()
{
    if (m_bInitialised)
        return false;
    // This icon is optional: a layout without it still builds.
    if (gui::Picture* salaryIcon = dynamic_cast<gui::Picture*>(Find(u"salaryicon", gui::Picture::TYPE, true, false)))
    {
        BringToFront(salaryIcon);
        salaryIcon->m_bRelativeSizeRules = false;
    }
    gui::Picture* green = nullptr;
    if (!GetGuiComponent<gui::Picture>(u"bargreen", this, green) ||
        !(m_pMotivationBar = InitLifeBar(this, u"barred", green, false)))
        return false;
    const std::pair<const char16_t*, gui::Text**> texts[] = {
        {u"name", &m_pNameText},
        {u"salary", &m_pSalaryText},
        {u"motivation", &m_pMotivationText},
        {u"skill", &m_pSkillText},
    };
    for (const auto& [name, out] : texts)
        if (!GetGuiComponent<gui::Text>(name, this, *out))
            return false;
    // "skill" and "motivation" name both a text and a picture; the type given to GetGuiComponent
    // tells them apart.
    const std::pair<const char16_t*, gui::Picture**> pictures[] = {
        {u"pilot", &m_pPilotIcon},         {u"stewardess", &m_pStewardessIcon}, {u"consult", &m_pConsultIcon},
        {u"skill", &m_pSkillIcon},         {u"motivation", &m_pMotivationIcon}, {u"assigned", &m_pAssignedIcon},
        {u"unassigned", &m_pUnassignedIcon}, {u"selected", &m_pSelectedMarker},
    };
    for (const auto& [name, out] : pictures)
        if (!GetGuiComponent<gui::Picture>(name, this, *out))
            return false;
    for (gui::Picture* hidden : {m_pAssignedIcon, m_pUnassignedIcon, m_pSelectedMarker})
        hidden->SetVisible(false);
    if (m_pClickButton)
    {
        BringToFront(m_pClickButton);
        // The drag entry's button moves the entry itself. A row stays in place, and its button
        // starts the drag of the other instance.
        if (IsDragEntry())
        {
            m_bDraggable = true;
            m_pClickButton->AddEventCallback(
                gui::evtPressedMove, NewCallback<MethodCallback<gui::Component>>(this, &gui::Component::BeginDrag));
        }
        else
        {
            m_bDraggable = false;
            m_pClickButton->AddEventCallback(
                gui::evtPressedMove, NewCallback<MethodCallback<GuiStaffListEntry>>(this, &GuiStaffListEntry::OnPressedMove));
        }
    }
    m_pSelectedMarker->SetVisible(false);
    return true;
}

void GuiStaffListEntry::CreateMoveControllers()
{
    if (!IsDragEntry())
        return;
    SetRelPos(m_afStartPos[0], m_afStartPos[1], true);
    m_pGlideController = new gui::ControllerSetUVPosSize(this);
    m_pGlideController->m_iDuration = static_cast<int32>(m_uTimeMovingOut);
    // The controller runs only while the entry is closing, and its finish callback reports the
    // close as done through OnClosed. A glide that never finished would leave the entry closing.
    m_pGlideController->AddQuery(gui::Condition::AllTrue, static_cast<const gui::Container*>(this),
                                 &gui::Container::IsClosing);
    const float start[2] = {m_afStartPos[0], m_afStartPos[1]};
    for (int i = 0; i < 2; ++i)
        m_pGlideController->m_fEnd[i] = start[i];
    m_pGlideController->m_fEnd[2] = m_pGlideController->m_fEnd[3] = 1.0f;
    m_pGlideController->m_iEndMode[2] = m_pGlideController->m_iEndMode[3] = gui::ControllerSetUVPosSize::Factor;
    m_pGlideController->AddFinishCallback(
        NewCallback<MethodCallback<gui::Container>>(this, &gui::Container::OnClosed));
}

void GuiStaffListEntry::Show()
{
    GuiObjectListEntry::Show();
    // The glide runs only while closing: nothing else finishes the opening.
    if (IsOpening())
        OnOpened();
}

void GuiStaffListEntry::Select(bool fromClick)
{
    if (!m_bInitialised)
        return;
    m_pSelectedMarker->SetVisible(true);
    if (fromClick)
        FocusCameraOnObject();
}

void GuiStaffListEntry::Deselect()
{
    if (m_bInitialised)
        m_pSelectedMarker->SetVisible(false);
}

void GuiStaffListEntry::PrepareUpdate()
{
    if (m_pSelectedMarker)
        m_pSelectedMarker->SetVisible(false);
}

void GuiStaffListEntry::FillValues(const GameObjectPtr& object)
{
    if (!m_bInitialised)
        return;
    if (!object)
    {
        ErrorAt(u"GuiStaffListEntry", __LINE__)->Debug(u"Can't update empty staff entry!");
        return;
    }
    if (const String* kind = FindVariable<String>(*object, KIND))
    {
        ShowOnly(m_pPilotIcon, *kind == "pilot");
        ShowOnly(m_pStewardessIcon, *kind == "steward");
        // rfind from position 0 can match only at the start, so this tests the prefix: "advisor_x"
        // passes, "x_advisor_" does not.
        ShowOnly(m_pConsultIcon, kind->rfind("advisor_", 0) == 0);
    }
    const bool applicants = StaffListMode() == 0;
    // The other mode shows other texts: nothing shown counts.
    if (m_iShownMode != (applicants ? 0 : 1))
    {
        m_iShownMode = applicants ? 0 : 1;
        // ShowNumber and ShowSalary skip a value equal to the cached one. A skill of 50 followed
        // by a motivation of 50 would otherwise leave the motivation text unwritten after a mode
        // change.
        m_iShownNumber = -1;
        m_iShownSalary = -1;
    }
    for (gui::Component* part : std::initializer_list<gui::Component*>{m_pMotivationIcon, m_pMotivationBar,
                                                                       m_pMotivationText})
        ShowOnly(part, !applicants);
    ShowOnly(m_pSkillText, applicants);
    ShowOnly(m_pSkillIcon, applicants);
    if (applicants)
    {
        ShowOnly(m_pAssignedIcon, false);
        ShowOnly(m_pUnassignedIcon, false);
        const uint16* skill = FindVariable<uint16>(*object, SKILLLEVEL);
        // An applicant without a skill variable is shown with skill 1.
        ShowNumber(skill ? *skill : 1);
        const int32* expected = FindVariable<int32>(*object, DEFAULTSALARY);
        ShowSalary(expected, u"1.000.000 $_$");
        return;
    }
    const float motivation = FindValueOr<float>(*object, MOTIVATION, 0.0f);
    if (m_pMotivationBar->GetValue() != motivation)
        m_pMotivationBar->SetValue(motivation);
    // The fraction is cut, not rounded, to whole percent: 0.759 shows as 75.
    ShowNumber(static_cast<int32>(motivation * 100.0f));
    ShowSalary(FindVariable<int32>(*object, SALARY), u"NotAvailable...");
    const bool assigned = StaffAIController::IsStaffAssignedToAirplane(object);
    ShowOnly(m_pAssignedIcon, assigned);
    ShowOnly(m_pUnassignedIcon, !assigned);
}

void GuiStaffListEntry::ShowNumber(int32 number)
{
    // The skill or the motivation, whichever the mode shows: the other is hidden.
    if (number == m_iShownNumber)
        return;
    m_iShownNumber = number;
    const WString text = ToWString(static_cast<int>(number));
    SetTextIfChanged(StaffListMode() == 0 ? m_pSkillText : m_pMotivationText, text);
}

void GuiStaffListEntry::ShowSalary(const int32* salary, const char16_t* missing)
{
    // A missing salary is cached as the smallest int64, which no int32 salary can equal, so going
    // from no salary to a salary of 0 still rewrites the text.
    const int64 shown = salary ? *salary : std::numeric_limits<int64>::min();
    if (shown == m_iShownSalary)
        return;
    m_iShownSalary = shown;
    SetTextIfChanged(m_pSalaryText, salary ? BALANCE()->FormatMoney(*salary) : WString(missing));
}

void GuiStaffListEntry::OnPressedMove()
{
    if (!m_bInitialised || IsDragEntry() || StaffListMode() != 1)
        return;
    // A row without an object has nothing to carry, so the row and the drag entry are both closed.
    if (m_uObjectId == 0)
    {
        CancelDrag(this);
        return;
    }
    // The layout has to be there first, because BeginDrag refuses an entry that is not
    // initialised.
    if (!LoadDragEntry())
        return;
    GuiStaffListEntry* drag = GUISTAFFLISTENTRY();
    drag->Open();
    // The button's position on screen becomes the glide's end, so a drop that is not taken returns
    // to this row.
    drag->BeginDrag(m_uObjectId, m_pClickButton->GetPixelX(), m_pClickButton->GetPixelY(), true);
}

// Starts carrying the member with this id; x and y are where the glide ends, not where the entry
// appears. Returns false on a plain row or before loading, and closes the entry again when the id
// is 0 or finds no object.
bool GuiStaffListEntry::BeginDrag(uint32 staffId, int32 x, int32 y, bool fromList)
{
    if (!m_bInitialised || !IsDragEntry())
        return false;
    GameObjectPtr staff;
    if (staffId == 0 || !GameObjectManager::Exists() || !GameObjectManager::GetInstance()->GetObject(staffId, &staff) ||
        !staff)
    {
        Close();
        return false;
    }
    m_bDragging = true;
    m_bFromList = fromList;
    if (staffId != m_uObjectId)
    {
        m_uObjectId = staffId;
        UpdateIcon();
        UpdateEntry();
    }
    // Also runs when the same member is dragged again, whose values may have changed since.
    UpdateEntry();
    if (m_pGlideController)
    {
        AimGlide(m_pGlideController, x, y);
        // A quick vanish of the last drag does not carry over.
        m_pGlideController->m_iDuration = static_cast<int32>(m_uTimeMovingOut);
    }
    int32 mouseX = 0, mouseY = 0;
    gui::GuiHost::Get()->GetMousePosition(mouseX, mouseY);
    const int32 halfWidth = m_pClickButton ? m_pClickButton->GetPixelWidth() / 2 : 0;
    const int32 halfHeight = m_pClickButton ? m_pClickButton->GetPixelHeight() / 2 : 0;
    // Centres the entry under the mouse: at mouse x 500 with a button 200 wide, the left edge
    // lands at 400.
    SetPixelPos(mouseX - halfWidth, mouseY - halfHeight, true);
    gui::Component::BeginDrag();
    // In a drag from the list the press landed on the row's button, not on this entry, so the
    // pressed state is set by hand.
    m_bLeftPressed = true;
    return true;
}

void GuiStaffListEntry::CancelDrag(GuiStaffListEntry* entry)
{
    if (!entry)
        return;
    // Cleared before closing, so a later DropDraggedStaff on this entry offers nobody to the
    // airplane.
    entry->m_bDragging = false;
    GuiStaffListEntry* drag = GUISTAFFLISTENTRY();
    drag->Close();
    if (entry != drag)
        entry->Close();
}

void GuiStaffListEntry::SetDragTarget(int32 x, int32 y, bool quick)
{
    if (!m_bInitialised || !IsDragEntry() || !m_pGlideController)
        return;
    AimGlide(m_pGlideController, x, y);
    const int32 duration = static_cast<int32>(m_uTimeMovingOut);
    // A quick glide takes a quarter of the time, 400 becoming 100; the next BeginDrag restores the
    // full duration.
    m_pGlideController->m_iDuration = quick ? duration / 4 : duration;
}

void GuiStaffListEntry::EndDrag()
{
    gui::Component::EndDrag();
    DropDraggedStaff();
}

// Offers the carried member at the entry's present position. An accepted drop rebuilds the list's
// rows; a refused one from the list keeps the glide end set by BeginDrag; a refused one from
// elsewhere ends quickly where it was released. The target must be set before Close, which starts
// the glide.
void GuiStaffListEntry::DropDraggedStaff()
{
    if (m_bDragging)
    {
        const bool accepted = GUIAIRPLANEINFOSTAFF()->DropStaff(GetPixelX(), GetPixelY(), m_uObjectId);
        if (accepted)
            GUISTAFFLIST()->RefreshKeepingIndex();
        else if (!m_bFromList)
            SetDragTarget(GetPixelX(), GetPixelY(), true);
    }
    // With the flag down, a second call only closes and cannot drop the member twice.
    m_bDragging = false;
    GuiStaffListEntry* drag = GUISTAFFLISTENTRY();
    drag->Close();
    if (drag != this)
        Close();
}
