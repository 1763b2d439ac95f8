/*
 * Shows the skills of the focused staff member as rows with a progress bar and an on/off switch,
 * and can lay the member off. Refresh, run by Show and by a timer, throws the rows away and builds
 * them again from the member's four parallel lists. Clicks change only the row, so each rebuild
 * first saves the switches as pending and then puts them back, provided the member is still the
 * same. OnOk alone writes them to the member. BuildControls has to come first, as the rows are
 * clones of the templates it finds.
 */
#include "game/management/GuiSkills.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/management/StaffWindows.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/StaffAIController.h"
#include "game/people/StaffVariables.h"

GuiSkills* GUISKILLS()
{
    return GuiSkills::Instance();
}

namespace
{
// The four skill lists, when all of them are there.
struct SkillLists
{
    // The lists are parallel: index i stands for the same skill in each.
    const STDvector<String>* keys = nullptr;
    const STDvector<float>* progress = nullptr;
    const STDvector<bool>* active = nullptr;
    const STDvector<int32>* salary = nullptr;
};

// Each list is looked up on its own, so one may be null while others are not; callers test the
// pointers and compare sizes before indexing.
SkillLists SkillListsOf(const GameObject& member)
{
    return {FindVariable<STDvector<String>>(member, SKILLLIST), FindVariable<STDvector<float>>(member, SKILLPROGRESSLIST),
            FindVariable<STDvector<bool>>(member, SKILLACTIVELIST), FindVariable<STDvector<int32>>(member, SKILLSALARYLIST)};
}
} // namespace

// --- a row ---------------------------------------------------------------------------------

GuiSkills::GuiSkillsEntry::GuiSkillsEntry() : gui::Container(nullptr, gui::Container::TYPE) {}

GuiSkills::GuiSkillsEntry::~GuiSkillsEntry() = default;

// The enable button is the picture of the "on" state: it is visible while the skill is active, and
// clicking it switches the skill off. The disable button is its counterpart. Both must exist
// before this is called.
void GuiSkills::GuiSkillsEntry::SetActive(bool active)
{
    m_bActive = active;
    m_pDisableButton->SetVisible(!active);
    m_pEnableButton->SetVisible(active);
    BringToFront(m_pDisableButton);
    BringToFront(m_pEnableButton);
}

// Switching off needs no check of the progress, unlike switching on.
void GuiSkills::GuiSkillsEntry::OnEnableClicked()
{
    if (m_bActive)
        SetActive(false);
}

// Switches on a fully learnt skill only: at a progress of 0.99 the click does nothing.
void GuiSkills::GuiSkillsEntry::OnDisableClicked()
{
    if (!m_bActive && m_fProgress >= 1.0f)
        SetActive(true);
}

// --- the window ------------------------------------------------------------------------------

GuiSkills::GuiSkills() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"skills") {}

GuiSkills::~GuiSkills()
{
    // Hide normally removes the timer; this covers a window destroyed while shown, whose callback
    // would otherwise point at a dead object. The host may already be gone by then.
    if (m_bTimerRegistered && gui::GuiHost::Get())
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
    DeleteRows();
}

// Finds the layout's controls, keeps some as templates and sets up the one-column grid. A missing
// control ends it with false.
bool GuiSkills::BuildControls()
{
    if (m_bInitialised)
        return true;
    using Plain = MethodCallback<GuiSkills>;
    // Ties each button's layout name to the member that receives it and the method its click
    // calls.
    const struct
    {
        const char16_t* name;
        gui::Button** button;
        void (GuiSkills::*handler)();
    } buttons[] = {{u"cancel", &m_pCancelButton, &GuiSkills::OnCancel},
                   {u"layoff", &m_pLayoffButton, &GuiSkills::OnLayoff},
                   {u"ok", &m_pOkButton, &GuiSkills::OnOk}};
    for (const auto& button : buttons)
        if (!InitButton(this, button.name, *button.button, NewCallback<Plain>(this, button.handler), gui::evtClicked,
                        true))
            return false;
    if (!(m_pCaption = FindHudControl<gui::Text>(this, u"captiontext")) ||
        !(m_pRowBackTemplate = FindHudControl<gui::Picture>(this, u"containerback")) ||
        !(m_pDisableTemplate = FindHudControl<gui::Button>(this, u"disable")) ||
        !(m_pEnableTemplate = FindHudControl<gui::Button>(this, u"enable")) ||
        !(m_pNameTemplate = FindHudControl<gui::Text>(this, u"skill01")))
        return false;
    auto* green = FindHudControl<gui::Picture>(this, u"bargreen");
    if (!green || !FindHudControl<gui::Picture>(this, u"barred") ||
        !(m_pBarTemplate = InitLifeBar(this, u"barred", green, false)) ||
        !(m_pBarBackTemplate = FindHudControl<gui::Picture>(this, u"barback")))
        return false;
    // The templates stay hidden but must not be removed: rows are cloned from them, and PlaceInRow
    // reads their positions and sizes.
    for (gui::Component* part : std::initializer_list<gui::Component*>{
             m_pRowBackTemplate, m_pDisableTemplate, m_pEnableTemplate, m_pNameTemplate, m_pBarTemplate,
             m_pBarBackTemplate})
        part->SetVisible(false);
    if (m_pBarTemplate->GetSecondBar())
        m_pBarTemplate->GetSecondBar()->SetVisible(false);
    if (!(m_pSettings = FindHudControl<gui::ScrollableContainer>(this, u"settings")) ||
        !InitScrollBar(this, m_pSettings, u"skillsscroll_bottom", u"skillsscroll_top", u"skillsscroll_back",
                       u"skillsscroll_thumb"))
        return false;
    // One column up to the scroll bar, rows as high as the row picture.
    const float width = static_cast<float>(std::max(m_pSettings->GetPixelWidth(), 1));
    // Width and height are at least 1 because they are divisors below.
    const float height = static_cast<float>(std::max(m_pSettings->GetPixelHeight(), 1));
    const gui::ScrollBar* bar = m_pSettings->GetVerticalScrollBar();
    // With the container at x 100, 400 pixels wide, and the bar at x 480, the column gets 380
    // pixels, a relative width of 0.95.
    const int32 columnPixels =
        bar ? bar->GetPixelX() - m_pSettings->GetPixelX() : m_pSettings->GetPixelWidth();
    m_pSettings->m_fGridOriginX = 0.0f;
    m_pSettings->m_fGridOriginY = 0.0f;
    m_pSettings->m_fColumnGap = 0.0f;
    m_pSettings->m_fRowGap = 0.0f;
    // Grid measures are fractions of the container: a row picture of 40 pixels in a container of
    // 400 gives 0.1.
    m_pSettings->m_fRowHeight = static_cast<float>(m_pRowBackTemplate->GetPixelHeight()) / height;
    m_pSettings->SetColumns(1);
    m_pSettings->SetColumnWidth(0, static_cast<float>(std::max(columnPixels, 1)) / width);
    m_pSettings->ResetGrid();
    CreateMoveControllers();
    return true;
}

void GuiSkills::Show()
{
    if (!m_bInitialised)
        return;
    // The flag keeps a second Show without a Hide from registering the timer twice.
    if (!m_bTimerRegistered)
    {
        using Handler = MethodCallback1Param<GuiSkills, bool, const EventData&>;
        // The flag takes the result of the registration, so a failed one is tried again at the
        // next Show.
        m_bTimerRegistered = gui::GuiHost::Get()->RegisterCallback(
            kUpdateHandler, NewCallback<Handler>(this, &GuiSkills::OnTimedUpdate), evtTimer, 0, 0, kUpdateTicks, 1);
    }
    // The rows are filled before the window is shown.
    Refresh();
    GuiAppContainer::Show();
}

void GuiSkills::Hide()
{
    if (!m_bInitialised)
        return;
    if (m_bTimerRegistered)
    {
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
        m_bTimerRegistered = false;
    }
    // The switches of the rows stay pending for the member: a cancel keeps them.
    KeepPendingSwitches();
    // Must follow KeepPendingSwitches, which reads the rows.
    DeleteRows();
    // Without a shown object OnOk and OnLayoff do nothing until the next Refresh.
    m_uShownObject = 0;
    GuiAppContainer::Hide();
}

// The regular rebuild lets the window follow a change of focus and the growing progress while it
// is open.
bool GuiSkills::OnTimedUpdate(const EventData&)
{
    Refresh();
    return false;
}

void GuiSkills::OnCancel()
{
    Close();
}

// Copies the switches from the rows in list order, together with the id of the member they belong
// to.
void GuiSkills::KeepPendingSwitches()
{
    // No rows means nothing new to save, and what is pending must survive: the first Refresh after
    // reopening comes through here with the switches Hide kept.
    if (m_Rows.empty())
        return;
    m_PendingActive.clear();
    for (const GuiSkillsEntry* row : m_Rows)
        m_PendingActive.push_back(row->m_bActive);
    m_uPendingOwner = m_uRowsOwner;
}

void GuiSkills::DeleteRows()
{
    // The deletion is put off because this can run inside an event, where freeing a control at
    // once could pull it from under its caller.
    for (GuiSkillsEntry* row : m_Rows)
        DeleteAfterEvents(row);
    m_Rows.clear();
    m_uRowsOwner = 0;
    // The destructor also gets here when BuildControls never found the container.
    if (m_pSettings)
        m_pSettings->ResetGrid();
}

// Turns a focused "staffhome" into the member linked to it; other objects, null included, come
// back as they are.
GameObjectPtr GuiSkills::ResolveMember(const GameObjectPtr& object)
{
    if (!object)
        return object;
    const String* kind = FindVariable<String>(*object, KIND);
    if (!kind || *kind != "staffhome" || !ObjectLinkManager::Exists())
        return object;
    // Takes the first STAFF link. A home without one is returned itself.
    const uint32 member = ObjectLinkManager::GetInstance()->FindLinkedObject(object, STAFF, 0);
    return member != 0 ? staffwindows::ObjectOf(member) : object;
}

void GuiSkills::Refresh()
{
    if (!m_bInitialised)
        return;
    // Saved before the focus is read again, because the rows still belong to the member shown so
    // far.
    KeepPendingSwitches();
    DeleteRows();
    m_uShownObject = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
    const GameObjectPtr focused = staffwindows::ObjectOf(m_uShownObject);
    const GameObjectPtr member = ResolveMember(focused);
    if (!member)
        return;
    // Switches left for another member are not this one's.
    if (m_uPendingOwner != member->GetId())
    {
        // Switches made for member 7 are dropped once member 9 is shown; going back to 7 then
        // starts from its stored list.
        m_PendingActive.clear();
        m_uPendingOwner = 0;
    }
    const SkillLists lists = SkillListsOf(*member);
    if (!lists.keys)
        return;
    m_pSettings->ResetScroll();
    // Lists of unequal length give no rows at all, since an index could run past the end of the
    // shorter one.
    const size_t count = lists.keys->size();
    if (lists.progress && lists.active && lists.salary && lists.progress->size() == count &&
        lists.active->size() == count && lists.salary->size() == count)
    {
        LanguageImpl* language = LANGUAGE();
        // The folder is set before the entries are read, because the skill keys are looked up in
        // it.
        language->SetFolder(u"skills");
        // Pending switches carry no keys, only positions. If the member has gone from 3 skills to
        // 4, they no longer fit and the stored states are shown.
        const bool pending = m_PendingActive.size() == count;
        for (size_t i = 0; i < count; ++i)
        {
            const float progress = (*lists.progress)[i];
            AddSkillRow(i % 2 == 1, language->GetEntry(ToWide((*lists.keys)[i])).textual, progress,
                        pending ? m_PendingActive[i] : (*lists.active)[i], (*lists.salary)[i], progress >= 1.0f);
        }
        // DeleteRows cleared the owner, so it is set again once the rows stand; OnOk refuses to
        // write rows with another owner.
        m_uRowsOwner = member->GetId();
    }
    m_pSettings->OnContentChanged();
}

// Gives a clone the place in its row that the template has in the layout, across from the
// container's left edge and down from the row picture's top. The row must already have its size.
void GuiSkills::PlaceInRow(gui::Component* copy, const gui::Component* source, gui::Container* row) const
{
    row->AddChild(copy, true, true);
    const float rowWidth = static_cast<float>(std::max(row->GetPixelWidth(), 1));
    const float rowHeight = static_cast<float>(std::max(row->GetPixelHeight(), 1));
    // With the container at x 100 and a row 400 wide, a template at x 140 lands at 0.1; 10 pixels
    // below the top of a row picture 40 high gives 0.25.
    copy->SetRelPos(static_cast<float>(source->GetPixelX() - m_pSettings->GetPixelX()) / rowWidth,
                    static_cast<float>(source->GetPixelY() - m_pRowBackTemplate->GetPixelY()) / rowHeight, false);
    copy->SetPixelSize(source->GetPixelWidth(), source->GetPixelHeight(), true);
}

GuiSkills::GuiSkillsEntry* GuiSkills::CreateSkillRow(bool odd)
{
    if (!m_bInitialised)
        return nullptr;
    auto* row = new GuiSkillsEntry();
    // Comes before the parts are added, because PlaceInRow divides by the row's pixel size.
    m_pSettings->AddToGrid(row, false, false);
    // Every second row gets a background, for the stripes; in the others no picture is made.
    if (odd)
    {
        row->m_pBackground = gui::Picture::Clone(m_pRowBackTemplate);
        row->AddChild(row->m_pBackground, true, true);
        row->m_pBackground->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        row->m_pBackground->SetVisible(true);
    }
    row->m_pNameText = m_pNameTemplate->Clone();
    PlaceInRow(row->m_pNameText, m_pNameTemplate, row);
    // The templates are hidden, so each clone is made visible explicitly.
    row->m_pNameText->SetVisible(true);
    row->m_pBarBack = gui::Picture::Clone(m_pBarBackTemplate);
    PlaceInRow(row->m_pBarBack, m_pBarBackTemplate, row);
    row->m_pBarBack->SetVisible(true);
    row->m_pBar = m_pBarTemplate->Clone();
    PlaceInRow(row->m_pBar, m_pBarTemplate, row);
    row->m_pBar->SetVisible(true);
    // Keeps the bar above its back picture, which fills the same area.
    row->BringToFront(row->m_pBar);
    using Handler = MethodCallback<GuiSkillsEntry>;
    row->m_pEnableButton = m_pEnableTemplate->Clone();
    PlaceInRow(row->m_pEnableButton, m_pEnableTemplate, row);
    // The click goes to the row, not the window, so a handler needs no search for the row it came
    // from.
    row->m_pEnableButton->AddEventCallback(gui::evtClicked,
                                           NewCallback<Handler>(row, &GuiSkillsEntry::OnEnableClicked));
    row->m_pDisableButton = m_pDisableTemplate->Clone();
    PlaceInRow(row->m_pDisableButton, m_pDisableTemplate, row);
    row->m_pDisableButton->AddEventCallback(gui::evtClicked,
                                            NewCallback<Handler>(row, &GuiSkillsEntry::OnDisableClicked));
    row->m_pDisableButton->SetVisible(false);
    row->m_bInitialised = true;
    return row;
}

void GuiSkills::AddSkillRow(bool odd, const WString& name, float progress, bool active, int32 salary, bool learnt)
{
    GuiSkillsEntry* row = CreateSkillRow(odd);
    if (!row)
        return;
    row->m_pNameText->SetText(name, true);
    row->m_iSalary = salary;
    row->m_fProgress = progress;
    // Only the bar is limited to 0 to 1; m_fProgress keeps the raw value.
    row->m_pBar->SetValue(std::clamp(progress, 0.0f, 1.0f));
    row->m_pBar->UpdateBars();
    row->m_pBar->UpdateTooltip();
    row->SetActive(active);
    // Until the skill is learnt neither button reacts, which matches the test in OnDisableClicked.
    row->m_pEnableButton->SetEnabled(learnt);
    row->m_pDisableButton->SetEnabled(learnt);
    // Appended in the order of the skill lists; OnOk and KeepPendingSwitches rely on row i being
    // skill i.
    m_Rows.push_back(row);
}

// Writes the switches of the rows into the member's active list and closes. With nothing shown or
// no rows it returns and leaves the window open.
void GuiSkills::OnOk()
{
    if (!m_bInitialised || m_uShownObject == 0)
        return;
    // The member comes from the object the rows were built for, not from the current focus, which
    // may have moved since the last Refresh.
    const GameObjectPtr focused = staffwindows::ObjectOf(m_uShownObject);
    const GameObjectPtr member = ResolveMember(focused);
    if (!member || m_Rows.empty())
        return;
    const SkillLists lists = SkillListsOf(*member);
    STDvector<bool>* active = FindVariable<STDvector<bool>>(*member, SKILLACTIVELIST);
    // Only rows that are this member's own.
    if (lists.keys && lists.progress && active && m_uRowsOwner == member->GetId() &&
        lists.keys->size() == m_Rows.size() && lists.progress->size() == m_Rows.size() &&
        active->size() == m_Rows.size())
    {
        for (size_t i = 0; i < m_Rows.size(); ++i)
            (*active)[i] = m_Rows[i]->m_bActive;
        // Reported once after the loop, as the list was changed in place through the pointer.
        member->SetVariableChanged<STDvector<bool>>(SKILLACTIVELIST);
    }
    // Rows and pending switches go before Close, so that a Hide finds no rows to save and the
    // applied switches do not linger as pending.
    DeleteRows();
    m_PendingActive.clear();
    m_uPendingOwner = 0;
    Close();
}

void GuiSkills::OnLayoff()
{
    if (!m_bInitialised || m_uShownObject == 0)
        return;
    const GameObjectPtr shown = staffwindows::ObjectOf(m_uShownObject);
    const GameObjectPtr member = ResolveMember(shown);
    // Only a member of the user's own airline, and not while its airplane flies.
    const bool* staff = member ? FindVariable<bool>(*member, STAFF) : nullptr;
    // In the test below UnassignFromAirplane stands last on purpose: it acts on the member, so it
    // may run only when the checks of staff flag and airline have passed. If it fails, the member
    // stays.
    const int32 player = staffwindows::CurrentPlayer();
    if (!staff || !*staff || player < 0 || staffvars::PlayerOf(member) != player ||
        !StaffAIController::UnassignFromAirplane(member))
        return;
    AppGameObject::DestroyObject(m_uShownObject, true, 0);
    Close();
}
