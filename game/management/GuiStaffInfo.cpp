/*
 * Fills a fixed matrix of layout rows with either one staff member's figures or the totals of the
 * player's whole staff, and carries out the buttons beside them. BuildControls must succeed first,
 * as it collects the controls of each row in m_Rows. Refresh picks the page by m_iMenuState; a
 * page first hides the rows and then writes the ones it needs through the Set...Row methods. The
 * member is not stored here: the member page and the handlers ask the staff list for its selected
 * object, so the handlers renew that list before they refresh the page.
 */
#include "game/management/GuiStaffInfo.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/economy/Balance.h"
#include "game/economy/MarketplaceController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/management/GuiStaffList.h"
#include "game/management/StaffWindows.h"
#include "game/objects/FindVariable.h"
#include "game/people/StaffAIController.h"
#include "game/people/StaffVariables.h"
#include "game/users/UserManager.h"

GuiStaffInfo* GUISTAFFINFO()
{
    return GuiStaffInfo::Instance();
}

namespace
{
// Appends the row index to the prefix: "textentry_0_" with index 3 gives "textentry_0_3".
WString RowName(const char16_t* prefix, size_t index)
{
    return WString(prefix) + ToWString(static_cast<unsigned int>(index));
}

// The entry of the key in the folder last set.
WString Text(const char16_t* key)
{
    return LANGUAGE()->GetEntry(key).textual;
}

WString Money(int64 value)
{
    return BALANCE()->FormatMoney(value);
}

// Stays empty without a user manager, so callers test the result before they read its variables.
GameObjectPtr CurrentAvatar()
{
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar;
}

void SetShown(gui::Component* component, bool shown)
{
    if (component)
        component->SetVisible(shown);
}
} // namespace

GuiStaffInfo::GuiStaffInfo() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"staffinfo") {}

GuiStaffInfo::~GuiStaffInfo() = default;

bool GuiStaffInfo::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!(m_pCaption = FindHudControl<gui::Text>(this, u"caption")))
        return false;
    using Plain = MethodCallback<GuiStaffInfo>;
    // Holds the addresses of the member pointers, so that one loop can fill them and bind each
    // handler. A single missing button fails the whole build.
    const struct
    {
        const char16_t* name;
        gui::Button** button;
        void (GuiStaffInfo::*handler)();
    } buttons[] = {{u"employ", &m_pEmployButton, &GuiStaffInfo::OnEmploy},
                   {u"unassignairplane", &m_pUnassignButton, &GuiStaffInfo::OnUnassignAirplane},
                   {u"assignairplane", &m_pAssignButton, &GuiStaffInfo::OnAssignAirplane},
                   {u"quit", &m_pQuitButton, &GuiStaffInfo::OnQuit}};
    for (const auto& button : buttons)
        if (!InitButton(this, button.name, *button.button, NewCallback<Plain>(this, button.handler), gui::evtClicked,
                        true))
            return false;
    // The number of rows comes from the layout. The row setters check their index against it, so
    // with a shorter matrix the lines past its end are simply not shown.
    int32 rows = HudMatrixRows(this, u"textentry_0_0");
    if (rows < 0)
        return false;
    // Starts from fresh rows with built unset, so a build repeated after a failure keeps no
    // pointers of the earlier attempt.
    m_Rows.assign(static_cast<size_t>(rows), StaffInfoRow{});
    for (size_t i = 0; i < m_Rows.size(); ++i)
    {
        if (!BuildRow(i))
            return false;
        HideRow(i);
    }
    return true;
}

// Sets built last, after every control has been found. HideRow and ShowLabel test only that flag
// and then use the pointers unchecked, so a control added to the row must be looked up before it.
bool GuiStaffInfo::BuildRow(size_t index)
{
    StaffInfoRow& row = m_Rows[index];
    const std::pair<const char16_t*, gui::Text**> texts[] = {
        {u"textentry_0_", &row.label},          {u"textentryfull_0_", &row.fullText},
        {u"valueentry_0_", &row.value},         {u"longvalueentry_0_", &row.longValue},
        {u"percentvalue_0_", &row.percentValue},
    };
    for (const auto& [prefix, out] : texts)
        if (!(*out = FindHudControl<gui::Text>(this, RowName(prefix, index))))
            return false;
    if (!(row.headerBack = FindHudControl<gui::Picture>(this, RowName(u"headerback_0_", index))))
        return false;
    auto* green = FindHudControl<gui::Picture>(this, RowName(u"bargreen_0_", index));
    // The bar is made from two pictures. The one whose name InitLifeBar gets is looked up
    // beforehand, so a layout without it ends the build before a bar is created.
    if (!green || !FindHudControl<gui::Picture>(this, RowName(u"barred_0_", index)) ||
        !(row.bar = InitLifeBar(this, RowName(u"barred_0_", index), green, false)))
        return false;
    const std::pair<const char16_t*, gui::Picture**> pictures[] = {
        {u"valueback_0_", &row.valueBack},
        {u"longvalueback_0_", &row.longValueBack},
        {u"percentvalueback_0_", &row.percentValueBack},
    };
    for (const auto& [prefix, out] : pictures)
        if (!(*out = FindHudControl<gui::Picture>(this, RowName(prefix, index))))
            return false;
    for (gui::Component* part : std::initializer_list<gui::Component*>{row.bar, row.label, row.fullText, row.value,
                                                                       row.longValue, row.percentValue})
        BringToFront(part);
    using Sender = MethodCallback1Param<GuiStaffInfo, void, gui::Component*>;
    if (!InitButton1Param(this, RowName(u"decrease_0_", index), row.decrease,
                          NewCallback<Sender>(this, &GuiStaffInfo::OnDecrease)) ||
        !InitButton1Param(this, RowName(u"increase_0_", index), row.increase,
                          NewCallback<Sender>(this, &GuiStaffInfo::OnIncrease)))
        return false;
    row.built = true;
    return true;
}

void GuiStaffInfo::Show()
{
    if (!m_bInitialised)
        return;
    // The base class comes first: Refresh does nothing unless the window is open or opening.
    GuiAppContainer::Show();
    Refresh();
}

void GuiStaffInfo::SetState(uint32 state)
{
    if (state > 2)
    {
        ErrorAt(u"GuiStaffInfo", __LINE__)
            ->DebugFormat(u"GuiStaffInfo:SetMenuState - invalid state set (value = '#', max allowed = '#')!", state,
                          2u);
        return;
    }
    // Before the controls are built a new state is dropped, not remembered. On a built but closed
    // window it is kept: Refresh returns at once, and the next Show draws the page of the new
    // state.
    if (state == 2 || !m_bInitialised || static_cast<int32>(state) == m_iMenuState)
        return;
    m_iMenuState = static_cast<int32>(state);
    Refresh();
}

void GuiStaffInfo::Refresh()
{
    if (!m_bInitialised || !(IsOpen() || IsOpening()))
        return;
    // The overview is drawn here without updating salaries; only a step of the salary level asks
    // for that.
    if (m_iMenuState == 0)
        ShowMemberPage();
    else
        ShowOverviewPage(false);
}

// The pages share the rows and use them differently: row 4 holds the salary as text for a staff
// member but a bar in the overview. Each row is therefore cleared of all its parts before it is
// written again, or parts of the former use would stay visible.
void GuiStaffInfo::HideRow(size_t index)
{
    if (index >= m_Rows.size() || !m_Rows[index].built)
        return;
    const StaffInfoRow& row = m_Rows[index];
    for (gui::Component* part : std::initializer_list<gui::Component*>{
             row.label, row.fullText, row.value, row.longValue, row.percentValue, row.headerBack, row.valueBack,
             row.longValueBack, row.bar, row.percentValueBack, row.increase, row.decrease})
        part->SetVisible(false);
    // The bar's background is a picture of its own.
    if (row.bar->GetSecondBar())
        row.bar->GetSecondBar()->SetVisible(false);
}

const StaffInfoRow* GuiStaffInfo::ShowLabel(size_t index, const WString& label)
{
    if (index >= m_Rows.size())
        return nullptr;
    HideRow(index);
    const StaffInfoRow& row = m_Rows[index];
    if (!row.built)
        return nullptr;
    row.label->SetText(label, true);
    row.label->SetVisible(true);
    return &row;
}

// Draws the value as a bar, with 0 empty and 1 full; 1.2 is cut to 1 and -0.1 to 0. The bar's
// second picture has its own visibility and must be shown along with it, as HideRow hides both.
void GuiStaffInfo::SetPercentRow(size_t index, const WString& label, float value)
{
    const StaffInfoRow* shown = ShowLabel(index, label);
    if (!shown)
        return;
    const StaffInfoRow& row = *shown;
    row.valueBack->SetVisible(true);
    row.bar->SetValue(std::clamp(value, 0.0f, 1.0f));
    row.bar->UpdateBars();
    row.bar->UpdateTooltip();
    row.bar->SetVisible(true);
    if (row.bar->GetSecondBar())
        row.bar->GetSecondBar()->SetVisible(true);
}

// A wide value goes to the long text with its own background, a normal one to the short text. Only
// one pair is shown, since ShowLabel has just hidden both.
void GuiStaffInfo::SetValueRow(size_t index, const WString& label, const WString& value, bool wide)
{
    const StaffInfoRow* shown = ShowLabel(index, label);
    if (!shown)
        return;
    const StaffInfoRow& row = *shown;
    gui::Text* text = wide ? row.longValue : row.value;
    text->SetText(value, true);
    text->SetVisible(true);
    (wide ? row.longValueBack : row.valueBack)->SetVisible(true);
}

// Takes two rows: the label on the header background at index, the value as full text in the row
// below. The last row can't be a header: with 9 rows the highest usable index is 7. Both rows are
// tested before anything is shown, so a header never appears without its value.
void GuiStaffInfo::SetHeaderRow(const WString& label, size_t index, const WString& value)
{
    if (index + 1 >= m_Rows.size())
        return;
    HideRow(index);
    HideRow(index + 1);
    const StaffInfoRow& header = m_Rows[index];
    const StaffInfoRow& next = m_Rows[index + 1];
    if (!header.built || !next.built)
        return;
    header.headerBack->SetVisible(true);
    header.fullText->SetText(label, true);
    header.fullText->SetVisible(true);
    next.fullText->SetText(value, true);
    next.fullText->SetVisible(true);
}

void GuiStaffInfo::SetCountRow(size_t index, const WString& label, uint32 count)
{
    SetValueRow(index, label, ToWString(static_cast<unsigned int>(count)), false);
}

void GuiStaffInfo::SetSumSalaryRow(const WString& label, const WString& money)
{
    if (m_Rows.size() < 7)
        return;
    SetValueRow(6, label, money, false);
}

// The value is written first because SetValueRow hides the whole row, the two step buttons
// included. Shown any earlier, they would vanish again.
void GuiStaffInfo::SetSalaryLevelRow(size_t index, const WString& label, float level)
{
    if (index >= m_Rows.size())
        return;
    SetValueRow(index, label, ToWString(level), false);
    const StaffInfoRow& row = m_Rows[index];
    if (!row.built)
        return;
    row.increase->SetVisible(true);
    row.decrease->SetVisible(true);
}

void GuiStaffInfo::ShowMemberPage()
{
    for (size_t i = 0; i < m_Rows.size(); ++i)
        HideRow(i);
    GuiStaffList* list = GUISTAFFLIST();
    const GameObjectPtr staff = list->GetSelectedObject();
    if (!staff)
        return;
    // An id of 0 means that the member has no airplane. The object is fetched separately and can
    // be empty, which then counts as not flying.
    const uint32 current = staffwindows::AirplaneIdOf(staff);
    const GameObjectPtr currentAirplane = staffwindows::ObjectOf(current);
    const bool currentFlying = currentAirplane && staffwindows::IsFlying(currentAirplane);
    const bool staffMode = list->GetMode() == 1;
    m_pEmployButton->SetVisible(!staffMode);

    // Assign is offered only for an own staff member when the chosen airplane is not the present
    // one and has a place free for the member's kind. Otherwise unassign is offered, if there is
    // an airplane to leave. The two buttons are therefore never visible together.
    bool freePlace = false;
    bool selectedFlying = false;
    if (staffMode)
        if (const GameObjectPtr chosen = staffwindows::SelectedAirplane(true); chosen && chosen->GetId() != current)
        {
            selectedFlying = staffwindows::IsFlying(chosen);
            freePlace = staffwindows::HasFreePlace(chosen, staffwindows::KindOf(staff));
        }
    m_pAssignButton->SetVisible(freePlace);
    m_pUnassignButton->SetVisible(staffMode && !freePlace && current != 0);
    // A flight of either airplane blocks the move. Assign and unassign then stay visible but
    // disabled, while the quit button is hidden, and only by a flight of the member's present
    // airplane.
    const bool movable = !currentFlying && !selectedFlying;
    m_pAssignButton->SetEnabled(movable);
    m_pUnassignButton->SetEnabled(movable);
    m_pQuitButton->SetVisible(staffMode && !currentFlying);

    const GameObject& member = *staff;
    m_pCaption->SetText(FindValueOr<WString>(member, OBJECTNAME, WString()), true);
    // Must come before the first Text call, which reads from the folder last set. The profession's
    // name is taken from this folder too, with the member's kind as the key.
    LANGUAGE()->SetFolder(u"staffinfo");
    // Brings the whole-number level to the bar's range: level 3 gives 0.6 and level 5 fills the
    // bar.
    const float skill = static_cast<float>(FindValueOr<uint16>(member, SKILLLEVEL, 0)) * 0.2f;
    size_t next = 0;
    if (staffMode)
    {
        // Stress is shown the other way round, so that a full bar is good here as well: a stress
        // of 0.3 gives 0.7.
        const float stress = std::clamp(FindValueOr<float>(member, STRESSLEVEL, 0.0f), 0.0f, 1.0f);
        SetPercentRow(0, Text(u"quality"), FindValueOr<float>(member, QUALITY, 0.0f));
        SetPercentRow(1, Text(u"motivation"), FindValueOr<float>(member, MOTIVATION, 0.0f));
        SetPercentRow(2, Text(u"chilllevel"), 1.0f - stress);
        SetPercentRow(3, Text(u"skilllevel"), skill);
        SetValueRow(4, Text(u"currentsalary"), Money(FindValueOr<int32>(member, SALARY, 0)), false);
        next = 5;
    }
    else
    {
        SetPercentRow(0, Text(u"skilllevel"), skill);
        next = 1;
    }
    // The closing rows follow whatever came before. For own staff they are 5 and 6, with the
    // airplane's header in 7 and its name in 8; for an applicant they are 1 and 2, then 3 and 4.
    SetValueRow(next, Text(u"defaultsalary"), Money(FindValueOr<int32>(member, DEFAULTSALARY, 0)), false);
    SetValueRow(next + 1, Text(u"profession"), LANGUAGE()->GetEntry(ToWide(staffwindows::KindOf(staff))).textual,
                true);
    if (currentAirplane)
        if (const WString name = FindValueOr<WString>(*currentAirplane, OBJECTNAME, WString()); !name.empty())
            SetHeaderRow(Text(u"assignedairplane"), next + 2, name);
}

void GuiStaffInfo::ShowOverviewPage(bool updateSalaries)
{
    // Rows and member buttons are hidden before the avatar is tested, so that without an avatar no
    // figures or buttons of the member page remain.
    for (size_t i = 0; i < m_Rows.size(); ++i)
        HideRow(i);
    for (gui::Button* button : {m_pAssignButton, m_pUnassignButton, m_pEmployButton, m_pQuitButton})
        SetShown(button, false);
    const GameObjectPtr avatar = CurrentAvatar();
    if (!avatar)
        return;
    const float level = FindValueOr<float>(*avatar, SALARYSCALE, 0.0f);
    int32 count = 0, idle = 0, salarySum = 0;
    float motivation = 0.0f, quality = 0.0f, stress = 0.0f, skill = 0.0f;
    StaffAIController::GetStaffStatistics(FindValueOr<int32>(*avatar, PLAYERNUMBER, 0), count, &idle, &motivation,
                                          &quality, &stress, &skill, &salarySum, updateSalaries);
    LANGUAGE()->SetFolder(u"staffoverview");
    m_pCaption->SetText(Text(u"caption"), true);
    // A negative count would turn into a huge number in the unsigned cast, -1 into 4294967295, so
    // it is raised to 0 first.
    SetCountRow(0, Text(u"staffcount"), static_cast<uint32>(std::max(count, 0)));
    SetCountRow(1, Text(u"staffidle"), static_cast<uint32>(std::max(idle, 0)));
    SetPercentRow(2, Text(u"avgmotivation"), motivation);
    SetPercentRow(3, Text(u"avgquality"), quality);
    SetPercentRow(4, Text(u"avgchilllevel"), 1.0f - stress);
    SetPercentRow(5, Text(u"avgskilllevel"), skill * 0.2f);
    SetSumSalaryRow(Text(u"sumsalary"), Money(salarySum));
    // StepSalaryLevel compares the row of the clicked button with this index and accepts a step
    // from no other row.
    m_iSalaryLevelRow = kSalaryLevelRow;
    SetSalaryLevelRow(kSalaryLevelRow, Text(u"salarylevel"), level);
}

void GuiStaffInfo::OnIncrease(gui::Component* sender)
{
    StepSalaryLevel(sender, true);
}

void GuiStaffInfo::OnDecrease(gui::Component* sender)
{
    StepSalaryLevel(sender, false);
}

// Every row has its own pair of step buttons bound to the same two handlers, so the row is found
// by comparing the sender; a null sender matches none. The result is kept within 0 and 3: a step
// up from 2.95 ends at 3.
void GuiStaffInfo::StepSalaryLevel(gui::Component* sender, bool up)
{
    const auto found = std::find_if(m_Rows.begin(), m_Rows.end(), [&](const StaffInfoRow& row) {
        return sender && (up ? row.increase : row.decrease) == sender;
    });
    if (found == m_Rows.end())
        return;
    const GameObjectPtr avatar = CurrentAvatar();
    float* level = avatar ? FindVariable<float>(*avatar, SALARYSCALE) : nullptr;
    if (!level || m_iMenuState != 1 || found - m_Rows.begin() != m_iSalaryLevelRow)
        return;
    *level = std::clamp(*level + (up ? 0.1f : -0.1f), 0.0f, 3.0f);
    // The level was written straight through the pointer, so the change has to be reported to the
    // object separately.
    avatar->SetVariableChanged<float>(SALARYSCALE);
    ShowOverviewPage(true);
}

void GuiStaffInfo::OnEmploy()
{
    if (!m_bInitialised)
        return;
    const GameObjectPtr applicant = GUISTAFFLIST()->GetSelectedObject();
    const GameObjectPtr avatar = CurrentAvatar();
    MarketplaceController* market = MARKETPLACE();
    if (!applicant || !avatar || !market || !UserManager::Exists())
        return;
    const GameObjectPtr marketObject = market->GetMarketObject();
    // The purchase comes before any change to the applicant. If it fails, the applicant, the
    // present advisor and both windows stay as they are.
    if (!marketObject || !market->BuyFromMarket(marketObject->GetId(), applicant->GetId(), false, false))
        return;
    const int32 player = FindValueOr<int32>(*avatar, PLAYERNUMBER, 0);
    const String kind = staffwindows::KindOf(applicant);
    // Found before the applicant joins: it has that kind too once it is the player's.
    const GameObjectPtr oldAdvisor =
        kind.rfind("advisor_", 0) == 0 ? StaffAIController::FindStaff(player, kind) : GameObjectPtr();
    // Added first, so that a refusal leaves neither an ownerless applicant nor a lost advisor.
    if (!USERMANAGER()->AddUserObject(avatar->GetId(), applicant->GetId(), false))
        market->AddObjectToMarket(applicant);
    else
    {
        // An advisor replaces the player's former one of the same kind. The comparison keeps the
        // newcomer from being dismissed should the search have returned the same object.
        if (oldAdvisor && oldAdvisor != applicant)
            StaffAIController::DismissStaff(oldAdvisor);
        // Write is used only for a variable that exists. An applicant without a player number gets
        // the variable added instead.
        if (applicant->HasVariable<int32>(PLAYERNUMBER))
            staffvars::Write<int32>(applicant, PLAYERNUMBER, player);
        else
            applicant->AddVariable<int32>("playernumber", player);
        if (const WString* carrier = FindVariable<WString>(*avatar, CARRIER))
            staffvars::Write<WString>(applicant, CARRIER, *carrier);
        staffvars::Write<String>(applicant, APPSTATE, String());
        staffvars::Write<WString>(applicant, APPLOCATION, WString());
    }
    staffwindows::RefreshStaffListKeepingIndex();
    Refresh();
}

void GuiStaffInfo::OnAssignAirplane()
{
    if (!m_bInitialised)
        return;
    const GameObjectPtr staff = GUISTAFFLIST()->GetSelectedObject();
    const GameObjectPtr airplane = staffwindows::SelectedAirplane(false);
    if (!staff || !airplane)
        return;
    const int32* owner = FindVariable<int32>(*airplane, PLAYERNUMBER);
    if (!owner || *owner != 0)
        return;
    // A refusal is only logged. The list and the page are refreshed in both cases, so they show
    // where the member is now.
    if (!StaffAIController::AssignToAirplane(staff, airplane))
        ErrorAt(u"GuiStaffInfo", __LINE__)
            ->DebugFormat(u"could not add to plane. either staff is full or unknown staff type (KIND) for # \\ #.",
                          staff->GetFolder(), staff->GetName());
    staffwindows::RefreshStaffListKeepingIndex();
    Refresh();
}

void GuiStaffInfo::OnUnassignAirplane()
{
    if (!m_bInitialised)
        return;
    if (const GameObjectPtr staff = GUISTAFFLIST()->GetSelectedObject())
        StaffAIController::UnassignFromAirplane(staff);
    staffwindows::RefreshStaffListKeepingIndex();
    Refresh();
}

void GuiStaffInfo::OnQuit()
{
    if (!m_bInitialised || !gui::Manager::Exists())
        return;
    // Fetched before the question is asked, so the answer applies to the member selected at that
    // moment, even if the selection changes while the box is open. Any answer but yes leaves the
    // member employed.
    const GameObjectPtr staff = GUISTAFFLIST()->GetSelectedObject();
    if (!staff || !staff->HasVariable<String>(KIND))
        return;
    if (GUIMANAGER()->ShowMessageBox(u"captionquitstaff", u"textquitstaff", gui::codeYes, gui::codeNo, gui::codeNone,
                                     {}, {}, {}, u"messagebox") != gui::codeYes)
        return;
    StaffAIController::DismissStaff(staff);
    staffwindows::RefreshStaffListKeepingIndex();
    Refresh();
}
