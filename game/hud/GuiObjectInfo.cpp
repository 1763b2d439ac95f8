/*
 * Fills an information window about one object, for the selection and for the trade shop alike;
 * m_iKind tells the two apart. GetDisplayedObject resolves what to show from an id, a held object
 * or a terrain cell. RefreshObject restarts the page choice and calls FillPage, which empties the
 * window, fills the header and passes the object to a page function chosen by its type. A timer
 * repeats FillPage while the window is open. Page choice runs through the checked tab, the list of
 * available pages and m_iCurrentPage, which SelectPage keeps together.
 */
#include "game/hud/GuiObjectInfo.h"

#include <algorithm>

#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiGlossary.h"
#include "game/hud/GuiHelpMenu.h"
#include "game/hud/HudHost.h"
#include "game/hud/HudWindows.h"
#include "game/hud/StatusPageRows.h"
#include "game/objects/FindVariable.h"
#include "game/people/AnimalAIController.h"
#include "game/people/StaffAIController.h"
#include "game/terrain/AppTerrain.h"

namespace
{
// FillSatisfactionBar reads this need for staff, in place of the general satisfaction variable.
constexpr int32 kWorkNeed = 53;

// One tab button. The name is a stem: BuildControls adds "_off" and "_on" to get the two pictures.
// The page is the button's index in m_apPageTabs.
struct ObjectInfoTab
{
    const char16_t* name;
    int32 page;    // -1: a tab without a page
    bool visible;  // after the build
};

// The tab buttons in their build order.
const ObjectInfoTab kObjectInfoTabs[] = {
    {u"mosturgendneed", 1, true}, {u"environment", 2, true},     {u"status", 3, true},
    {u"motion", 5, true},         {u"fodder", 6, true},          {u"goods", 12, false},
    {u"statistic", 7, false},     {u"skills", 10, false},        {u"condition", 9, false},
    {u"offer", 8, false},         {u"socialbehaviour", 4, false}, {u"service", 14, false},
    {u"shopping", 15, false},     {u"park", -1, false},          {u"animals", 17, false},
    {u"global", 16, false},       {u"buildinfo", 11, false},     {u"upgrade", -1, false},
    {u"guestbook", 13, false},
};

// A name's position here is its slot in m_apStatusIcons. BuildControls fills the slots in this
// order and StatusIcon searches in it.
const char16_t* const kStatusIconNames[] = {u"male",    u"female",    u"pregnant", u"sterilized", u"pubescent",
                                            u"infantil", u"open",     u"close",    u"bloom",      u"mellow"};
// The same holds for m_apBarIcons, but BuildControls fills those slots through its picture table.
// A change of order has to be made in both places.
const char16_t* const kBarIconNames[] = {u"satisfaction", u"satwork", u"filllevel"};

template <class T>
T* FindObjectInfoPart(gui::Container* window, const WString& name)
{
    // The cast is unchecked and relies on Find matching the type id passed to it. A missing part
    // comes back as null.
    return static_cast<T*>(window->Find(name, T::TYPE, true, true));
}

bool ObjectInfoEditorActive()
{
    auto* application = dynamic_cast<Application*>(GetBaseApplication());
    return application && application->IsDialogActive();
}

void ShowPart(gui::Component* part, bool visible)
{
    if (part)
        part->SetVisible(visible);
}

// A bar at a value, its red part shown below the warn threshold (the green part hidden over it).
void ShowObjectInfoBar(gui::LifeBar* bar, float value, bool red)
{
    const float clamped = ClampSatisfaction(value);
    bar->SetValue(clamped);
    // Both parts of the bar get the same value, so the red and the green version have the same
    // length.
    bar->m_fSecondValue = clamped;
    bar->ShowSecondBar(!red);
    bar->UpdateBars();
    bar->SetVisible(true);
}

// The bar of the layout's "green" and "red" cells of a table row.
gui::LifeBar* ObjectInfoRowBar(gui::Container* window, const WString& n)
{
    // Row 3 uses the parts "bargreen_0_3" and "barred_0_3". A missing green part gives null, which
    // the table build takes as an error.
    auto* green = FindObjectInfoPart<gui::Picture>(window, u"bargreen_0_" + n);
    return green ? InitLifeBar(window, u"barred_0_" + n, green, true) : nullptr;
}

// A table of a page holds a handful of rows; a count past this is a damaged layout.
constexpr int32 kMostTableRows = 64;

// The rows of a one-column table column, read from its first element "<prefix>0_0"; 0 with a
// record when the element did not come from a vector row of one column.
int32 ObjectInfoColumnRows(gui::Container* window, const WString& prefix, int32 typeId)
{
    gui::Component* first = window->Find(prefix + u"0_0", typeId, true, true);
    if (!first)
        return 0;
    // The sizes start at -1, so a call that leaves them unset is caught by the next test.
    int32 columns = -1;
    int32 rows = -1;
    first->GetVectorSize(columns, rows);
    if (columns < 1 && rows < 1)
    {
        ErrorAt(u"GuiObjectInfo", __LINE__)->Console(u"dim in both directions smaller than 1");
        return 0;
    }
    if (columns > 1)
    {
        ErrorAt(u"GuiObjectInfo", __LINE__)->Console(u"only vectors with 1 colum are allowed here!");
        return 0;
    }
    if (rows > kMostTableRows)
    {
        ErrorAt(u"GuiObjectInfo", __LINE__)->ConsoleFormat(u"Vector [#] has # rows, more than #", prefix, rows,
                                                           kMostTableRows);
        return 0;
    }
    // The callers take a result below 1 as a failed build. One column of 8 rows gives 8; two
    // columns, or 65 rows, give 0.
    return std::max(rows, 0);
}
} // namespace

int32 GetSkillCount()
{
    // The staff bar divides the completed skills by this number, so it must not be zero.
    return 5;
}

GuiObjectInfo* GUIOBJECTINFO()
{
    return GuiObjectInfo::Instance();
}

// Both kinds of window load the same layout, "objectinfo"; the kind decides later where the object
// comes from and what the header shows.
GuiBaseObjectInfo::GuiBaseObjectInfo(int32 kind)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"objectinfo"), m_iKind(kind)
{
}

GuiBaseObjectInfo::~GuiBaseObjectInfo()
{
    // Without a host there is no callback left to remove.
    if (m_bUpdateRegistered && gui::GuiHost::Get())
        UnregisterStatusTimer(UpdateHandlerName());
}

const char* GuiBaseObjectInfo::UpdateHandlerName() const
{
    // One name per window: unregistering one window's handler leaves the other's.
    return m_iKind == kObjectWindow ? "GuiObjectInfo::OnUpdateEvent" : "GuiTradeShopInfo::OnUpdateEvent";
}

// Finds an icon by its text, not by pointer, in the status icons first and then in the bar icons.
// An unknown name gives null. FillHeader uses the result untested, so a name passed there has to
// be in one of the tables.
gui::Picture* GuiBaseObjectInfo::StatusIcon(const char16_t* name) const
{
    for (size_t i = 0; i < std::size(kStatusIconNames); ++i)
        if (WString(kStatusIconNames[i]) == name)
            return m_apStatusIcons[i];
    for (size_t i = 0; i < std::size(kBarIconNames); ++i)
        if (WString(kBarIconNames[i]) == name)
            return m_apBarIcons[i];
    return nullptr;
}

// Collects all parts of the layout and stops at the first one missing. The steps build on each
// other: step 8 measures parts from steps 5 and 7, and step 9 needs the tabs in the order step 3
// stored them.
bool GuiBaseObjectInfo::BuildControls()
{
    if (m_bInitialised)
        return true;
    using Handler = MethodCallback<GuiBaseObjectInfo>;
    // Step 1: the buttons; "enable" and "disable" do nothing and stay hidden.
    if (!InitButton(this, u"exitobjectinfo", m_pExitButton,
                    NewCallback<Handler>(this, &GuiBaseObjectInfo::Close), gui::evtClicked, true) ||
        !InitButton(this, u"glossary", m_pGlossaryButton, NewCallback<Handler>(this, &GuiBaseObjectInfo::OnGlossary),
                    gui::evtClicked, true) ||
        !InitButton(this, u"editname", m_pRenameButton, NewCallback<Handler>(this, &GuiBaseObjectInfo::OnEditName),
                    gui::evtClicked, true) ||
        !InitButton(this, u"enable", m_pEnableButton, nullptr, gui::evtClicked, true) ||
        !InitButton(this, u"disable", m_pDisableButton, nullptr, gui::evtClicked, true))
        return false;
    m_pEnableButton->SetVisible(false);
    m_pDisableButton->SetVisible(false);

    // Step 2: markers, icons and backgrounds.
    struct PictureRow
    {
        const char16_t* name;
        gui::Picture** field;
        bool visible;
    };
    // Each row gives the layout name, the member that receives the picture and whether it is
    // visible at first.
    const PictureRow pictures[] = {
        {u"anchor_objectinfo", &m_pAnchor, false},
        {u"setposition_objectinfo", &m_pDefaultPlace, false},
        {u"satisfaction", &m_apBarIcons[0], true},
        {u"satwork", &m_apBarIcons[1], false},
        {u"filllevel", &m_apBarIcons[2], false},
        {u"salesvalue_icon", &m_pSalesValueIcon, false},
        {u"tab", &m_pTableBack, false},
        {u"objectinfoback", &m_apBackgrounds[0], true},
        {u"tab_3colums", &m_apThreeColumnBackgrounds[0], false},
        {u"purchaseback", &m_apBackgrounds[1], false},
        {u"purchasetab_3colums", &m_apThreeColumnBackgrounds[1], false},
    };
    for (const PictureRow& row : pictures)
    {
        if (!(*row.field = FindObjectInfoPart<gui::Picture>(this, row.name)))
            return false;
        (*row.field)->SetVisible(row.visible);
    }
    if (!(m_pUrgentNeedEntry = FindObjectInfoPart<gui::Text>(this, u"mosturgentneedentry")))
        return false;
    m_pUrgentNeedEntry->SetVisible(false);
    for (size_t i = 0; i < std::size(kStatusIconNames); ++i)
    {
        if (!(m_apStatusIcons[i] = FindObjectInfoPart<gui::Picture>(this, kStatusIconNames[i])))
            return false;
        m_apStatusIcons[i]->SetVisible(false);
    }

    // Step 3: the tabs, the first checked.
    using Sender = MethodCallback1Param<GuiBaseObjectInfo, void, gui::Component*>;
    // Emptied first, so that a build repeated after a failure does not append the tabs a second
    // time.
    m_kTabs.clear();
    for (const ObjectInfoTab& tab : kObjectInfoTabs)
    {
        gui::Radiobutton* button =
            InitToggleButton1Param(this, WString(tab.name) + u"_off", WString(tab.name) + u"_on", &m_kTabGroup,
                                   NewCallback<Sender>(this, &GuiBaseObjectInfo::OnTabClicked));
        if (!button)
            return false;
        button->SetVisible(tab.visible);
        // A tab's index here equals its index in kObjectInfoTabs, which step 9 uses to match
        // buttons to pages.
        m_kTabs.push_back(button);
    }
    m_kTabs.front()->SetChecked(true);

    // Step 4: the bars.
    auto* red = FindObjectInfoPart<gui::Picture>(this, u"satisfactionred");
    auto* empty = FindObjectInfoPart<gui::Picture>(this, u"attractivenessempty");
    if (!red || !(m_pSatisfactionBar = InitLifeBar(this, u"satisfactiongreen", red, true)) || !empty ||
        !(m_pAttractivenessBar = InitLifeBar(this, u"attractivenessfull", empty, true)))
        return false;

    // Step 5: the text area and its scroll bar.
    if (!(m_pText = FindObjectInfoPart<gui::ScrollableContainer>(this, u"text")))
        return false;
    m_pText->SetColumns(1);
    // A first value that step 8 replaces once the text area has a height. With a "containerback"
    // of 20 pixels and a text area of 200, a row becomes 0.1 of the area.
    m_pText->m_fRowHeight = 0.2f;
    if (!InitScrollBar(this, m_pText, u"scroll_top", u"scroll_bottom", u"scroll_back", u"scroll_thumb"))
        return false;

    // Step 6: the tables.
    if (!BuildTables())
        return false;

    // Step 7: the header texts and the list parts.
    if (!GetGuiComponent(u"salesvalue", this, m_pSalesValue) || !GetGuiComponent(u"objectname", this, m_pName) ||
        !(m_pTabScrollBar = FindObjectInfoPart<gui::Picture>(this, u"tab_sbar")) ||
        !(m_pContainerBack = FindObjectInfoPart<gui::Picture>(this, u"containerback")))
        return false;
    m_pContainerBack->SetVisible(false);
    auto* skillGreen = FindObjectInfoPart<gui::Picture>(this, u"sbargreen");
    if (!skillGreen || !(m_pSkillBar = InitLifeBar(this, u"sbarred", skillGreen, true)) ||
        !(m_pSkillBarBack = FindObjectInfoPart<gui::Picture>(this, u"sbarback")))
        return false;
    m_pSkillBar->SetVisible(false);
    m_pSkillBarBack->SetVisible(false);

    // Step 8: a text row is as high as "containerback".
    if (m_pText->GetPixelHeight() > 0)
        m_pText->m_fRowHeight =
            static_cast<float>(m_pContainerBack->GetPixelHeight()) / static_cast<float>(m_pText->GetPixelHeight());

    // Step 9: the page tabs.
    std::fill(std::begin(m_apPageTabs), std::end(m_apPageTabs), nullptr);
    // Tabs with page -1 get no slot. Slot 0 stays null, which SelectPage takes as no page chosen.
    for (size_t i = 0; i < std::size(kObjectInfoTabs); ++i)
        if (kObjectInfoTabs[i].page > 0)
            m_apPageTabs[kObjectInfoTabs[i].page] = m_kTabs[i];
    return true;
}

bool GuiBaseObjectInfo::BuildTables()
{
    return BuildTwoColumnTable() && BuildThreeColumnTable();
}

bool GuiBaseObjectInfo::BuildTwoColumnTable()
{
    // The value column sets the number of rows. The label and bar columns must be at least as
    // long, and surplus rows in them are not used.
    const int32 values = ObjectInfoColumnRows(this, u"value_", gui::Text::TYPE);
    const int32 labels = ObjectInfoColumnRows(this, u"text_", gui::Text::TYPE);
    const int32 backs = ObjectInfoColumnRows(this, u"barback_", gui::Picture::TYPE);
    if (values < 1 || labels < 1 || backs < 1)
        return false;
    m_kTwoColumnRows.assign(static_cast<size_t>(values), TwoColumnRow());
    for (int32 n = 0; n < values; ++n)
    {
        const WString row = ToWString(n);
        TwoColumnRow& out = m_kTwoColumnRows[static_cast<size_t>(n)];
        out.value = FindObjectInfoPart<gui::Text>(this, u"value_0_" + row);
        if (n < labels && (out.label = FindObjectInfoPart<gui::Text>(this, u"text_0_" + row)))
            BringToFront(out.label);
        // A row past the end of the bar backgrounds gets no bar and fails the test below. A
        // missing background alone is accepted, which is why barBack is tested for null wherever
        // it is used.
        if (n < backs)
        {
            out.bar = ObjectInfoRowBar(this, row);
            out.barBack = FindObjectInfoPart<gui::Picture>(this, u"barback_0_" + row);
        }
        // Once this has passed for all rows, other methods can use label, value and bar without
        // testing them.
        if (!out.label || !out.value || !out.bar)
        {
            ErrorAt(u"GuiObjectInfo", __LINE__)->Console(u"inconsistency in vector sizes (2 Column GUI-Table)!");
            return false;
        }
    }
    return true;
}

bool GuiBaseObjectInfo::BuildThreeColumnTable()
{
    const WString prefixes[3] = {u"text_col1_", u"text_col2_", u"text_col3_"};
    int32 rows[3];
    for (int32 column = 0; column < 3; ++column)
        if ((rows[column] = ObjectInfoColumnRows(this, prefixes[column], gui::Text::TYPE)) < 1)
            return false;
    // The first column sets the number of rows.
    m_kThreeColumnRows.assign(static_cast<size_t>(rows[0]), ThreeColumnRow());
    for (int32 n = 0; n < rows[0]; ++n)
        for (int32 column = 0; column < 3; ++column)
        {
            gui::Text*& text = m_kThreeColumnRows[static_cast<size_t>(n)].texts[column];
            // A column shorter than the first leaves its text null and fails the build: with 8, 8
            // and 7 rows, the third column fails at n = 7. Surplus rows in the other columns are
            // ignored.
            if (n < rows[column] && (text = FindObjectInfoPart<gui::Text>(this, prefixes[column] + u"0_" + ToWString(n))))
                BringToFront(text);
            if (!text)
            {
                ErrorAt(u"GuiObjectInfo", __LINE__)->Console(u"inconsistency in vector sizes (3 Column GUI-Table)!");
                return false;
            }
        }
    return true;
}

void GuiBaseObjectInfo::Open()
{
    // The layout is loaded at the first opening; if that fails, the window stays closed.
    if (!m_bInitialised && !EnsureLoaded())
        return;
    Show();
    // The opening is completed at once instead of being left to run.
    if (IsOpening())
        OnOpened();
}

void GuiBaseObjectInfo::Show()
{
    if (!m_bInitialised)
        return;
    // Read before the base class changes the state, since the tabs are cleared only on a fresh
    // opening.
    const bool wasOpen = IsOpen() && !IsClosing();
    SetVisible(true);
    GuiAppContainer::Show();
    // The flag keeps a second Show from registering the handler again. The half second is turned
    // into ticks and held within 16 bits.
    if (!m_bUpdateRegistered)
        m_bUpdateRegistered = RegisterStatusTimer(this, UpdateHandlerName(), &GuiBaseObjectInfo::OnUpdateEvent,
                                                  static_cast<uint16>(std::min<uint32>(HudTicks(0.5f), 0xFFFF)), 1);
    if (!wasOpen)
        for (gui::Radiobutton* tab : m_apPageTabs)
            if (tab)
                tab->SetChecked(false);
    // This comes last because FillPage refuses to work until the window is opening or open.
    RefreshObject();
}

void GuiBaseObjectInfo::Hide()
{
    if (!m_bInitialised)
        return;
    SetVisible(false);
    GuiAppContainer::Hide();
    // The shop's article is given up with the window, so the next opening needs a new ShowObject
    // to name one.
    m_uTradeShopObjectId = 0;
    // The anchor lands on the default place at the next opening.
    SetPixelPos(m_pDefaultPlace->GetPixelX() - m_pAnchor->GetPixelX(),
                m_pDefaultPlace->GetPixelY() - m_pAnchor->GetPixelY(), true);
    // The handler is removed while hidden, and the flag is reset so that the next Show registers
    // it again.
    if (m_bUpdateRegistered)
    {
        UnregisterStatusTimer(UpdateHandlerName());
        m_bUpdateRegistered = false;
    }
}

void GuiBaseObjectInfo::Close()
{
    // Hide does the real work: it drops the article, moves the window back and removes the timer.
    // What follows only makes sure that the window counts as closed at once.
    Hide();
    SetVisible(false);
    if (!IsClosed())
        OnClosed();
}

bool GuiBaseObjectInfo::OnUpdateEvent(const EventData&)
{
    // A failed fill means that the object is gone or the window is not open. The object window
    // then closes itself, while the trade shop's stays up empty.
    if (!FillPage(false) && m_iKind == kObjectWindow)
        Close();
    return false;
}

void GuiBaseObjectInfo::OnTabClicked(gui::Component* tab)
{
    if (!m_bInitialised)
        return;
    auto* button = dynamic_cast<gui::Radiobutton*>(tab);
    // A click that switched the current tab off is turned back on, so GetCheckedPage finds the
    // clicked tab.
    if (button && !button->IsChecked())
        button->SetChecked(true);
    m_iCurrentPage = GetCheckedPage();
    FillPage(false);
}

// The help menu toggles; the trade shop's window opens the glossary beside it on its article,
// an existing object by id, a shop's template by name. Every other click closes the glossary.
void GuiBaseObjectInfo::OnGlossary()
{
    if (!m_bInitialised)
        return;
    GuiHelpMenu* help = GUIHELPMENU();
    // Read before the toggle below changes it; the branch after it needs to know whether this
    // click opened or closed the help.
    const bool helpWasOpen = IsHudWindowUp(help);
    helpWasOpen ? help->Close() : help->Open();
    GuiGlossary* glossary = GUIGLOSSARY();
    if (m_iKind == kObjectWindow || helpWasOpen)
    {
        if (IsHudWindowUp(glossary))
            glossary->Close();
        return;
    }
    GameObjectPtr object;
    bool isTerrainCell = false;
    GetDisplayedObject(object, isTerrainCell);
    if (!object || !glossary->EnsureLoaded())
        return;
    // An id of 0 marks a template that does not exist in the world, so it can only be looked up by
    // folder and name.
    if (object->GetId() != 0)
    {
        glossary->ShowExistingObject(object->GetId());
        help->FillFromObject(object.Get());
    }
    else
    {
        glossary->ShowEntry(object->GetName(), object->GetFolder());
        help->ShowForDefinition(object->GetFolder(), object->GetName());
    }
    glossary->Open();
}

// The object of the window's id renamed after the text dialog's OK. The developer code as a
// name loads a quest for the active user only in developer mode, which that code already
// switches on; otherwise it is a name like any other.
void GuiBaseObjectInfo::OnEditName()
{
    if (!m_bInitialised || m_uObjectId == 0 || !gui::Manager::Exists())
        return;
    // The id is copied because a refresh during the dialog may set m_uObjectId to another
    // selection. The rename stays with the object it began with.
    const uint32 id = m_uObjectId;
    GameObjectPtr object = StatusObject(id);
    if (!object)
        return;
    // An object without a name of its own starts the dialog with an empty text.
    WString name;
    if (const WString* own = FindVariable<WString>(*object, OBJECTNAME))
        name = *own;
    LANGUAGE()->SetFolder(u"texteditdialog");
    const int32 answer = GUIMANAGER()->ShowTextEditDialog(name, u"captiontext", u"text", gui::codeOk, gui::codeNone,
                                                          gui::codeCancel, {}, {}, {}, u"texteditdialog");
    if (answer != gui::codeOk)
        return;
    auto* application = dynamic_cast<Application*>(GetBaseApplication());
    if (name == kDeveloperCode && application && application->IsDeveloperMode())
        HudHost::Get()->CreateQuest();
    // The dialog's loop (and the quest loader's) may have removed the object meanwhile.
    if (!(object = StatusObject(id)))
        return;
    // An existing variable is changed in place; an object without one gets it added. The flag
    // below is handled the same way.
    if (WString* own = FindVariable<WString>(*object, OBJECTNAME))
        *own = name;
    else
        object->AddVariable<WString>("objectname", name);
    if (bool* userDefined = FindVariable<bool>(*object, OBJECTNAMEUSERDEFINED))
        *userDefined = true;
    else
        object->AddVariable<bool>("objectnameuserdefined", true);
    // The header is updated directly instead of waiting for the next timer tick.
    m_pName->SetText(name, true);
}

bool GuiBaseObjectInfo::FillTradeShopPage(const GameObjectPtr& object)
{
    const int32 page = GetValidPage();
    // No refill is asked for here, since this method is itself part of a running FillPage.
    if (page != m_iCurrentPage)
        SelectPage(page, false);
    // The layout comes before the content, because SetPageLayout hides all table rows.
    SetPageLayout(2);
    FillBuildInfoPage(this, object);
    return true;
}

// Sets what the window shows, by id or by a held object. Only one source remains set: a nonzero id
// wins and drops the held object, and an object is held only with id 0. Passing neither clears
// both.
void GuiBaseObjectInfo::ShowObject(uint32 id, GameObjectPtr object)
{
    m_iCurrentPage = 0;
    if (m_iTerrainCell != -1)
    {
        m_iTerrainCell = -1;
        RefreshObject();
    }
    if (id != 0 || !object)
    {
        m_uTradeShopObjectId = id;
        m_pHeldObject = GameObjectPtr();
    }
    else
    {
        m_pHeldObject = object;
        m_uTradeShopObjectId = 0;
    }
    RefreshObject();
}

void GuiBaseObjectInfo::ShowTerrainCell(int32 cell)
{
    // The id and the held object are cleared first, because GetDisplayedObject would take a
    // remaining id before it looked at the cell.
    ShowObject(0, GameObjectPtr());
    m_iTerrainCell = cell;
    RefreshObject();
}

void GuiBaseObjectInfo::ClearTerrainCell()
{
    // The id is dropped even when no cell is set. The refresh runs only when there was a cell to
    // clear.
    m_uObjectId = 0;
    if (m_iTerrainCell == -1)
        return;
    m_iTerrainCell = -1;
    RefreshObject();
}

// Starts again for a possibly different object: finds it, resets the page list, fills the window
// and keeps an open help menu in step. The current page goes to 0, so GetValidPage picks a listed
// one during the fill.
void GuiBaseObjectInfo::RefreshObject()
{
    if (!m_bInitialised)
        return;
    m_bBuildInfo = false;
    m_iCurrentPage = 0;
    // The object window follows the focus, with 0 for no selection. The trade shop's window keeps
    // the id that ShowObject stored.
    if (m_iKind == kObjectWindow)
        m_uObjectId = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
    GameObjectPtr object;
    bool isTerrainCell = false;
    GetDisplayedObject(object, isTerrainCell);
    if (object)
    {
        ResetAvailablePages();
        if (m_iKind == kTradeShopWindow && (object->GetBoolVariable(ANIMAL) || object->GetBoolVariable(STAFF)))
        {
            const int32 fallback = object->GetBoolVariable(ANIMAL) ? 3 : 7;
            // The page the player last chose is kept for the new article if it is listed.
            // Otherwise an animal starts on page 3 and a staff member on page 7.
            const bool listed = std::find(m_kAvailablePages.begin(), m_kAvailablePages.end(), m_iLastCheckedPage) !=
                                m_kAvailablePages.end();
            SelectPage(listed ? m_iLastCheckedPage : fallback, true);
        }
    }
    if (!FillPage(false) && m_iKind == kObjectWindow)
        Close();
    // The help keeps to the shown object: the trade shop's article is not the selection, and
    // the focus alone would empty the tabs the glossary button filled.
    if (GuiHelpMenu::Exists() && GUIHELPMENU()->IsOpen())
    {
        if (object)
            GUIHELPMENU()->FillFromObject(object.Get());
        else
            GUIHELPMENU()->ShowSelected();
    }
}

// Resolves the object in a fixed order: a nonzero id, then the terrain cell if one is set,
// otherwise the held object. An id that no longer resolves gives null and does not fall through to
// the others. Callers therefore have to test the result.
void GuiBaseObjectInfo::GetDisplayedObject(GameObjectPtr& out, bool& isTerrainCell)
{
    out = GameObjectPtr();
    isTerrainCell = false;
    const uint32 id = m_iKind == kTradeShopWindow ? m_uTradeShopObjectId : m_uObjectId;
    if (id != 0)
    {
        GameObjectPtr object = StatusObject(id);
        if (object && object->GetFolder() == u"staffhome")
        {
            // A staff home shows the staff member who lives there.
            const uint32 staff =
                ObjectLinkManager::Exists() ? ObjectLinkManager::GetInstance()->FindLinkedObject(object->GetId(), STAFF) : 0;
            // The object window takes over the staff member's id, so that renaming changes the
            // person and not the home. With no one living there the id becomes 0.
            if (m_iKind == kObjectWindow)
                m_uObjectId = staff;
            object = StatusObject(staff);
        }
        out = object;
        return;
    }
    if (m_iTerrainCell == -1)
    {
        out = m_pHeldObject;
        return;
    }
    if (AppTerrain::Exists())
        TERRAIN()->GetCellObject(m_iTerrainCell, out);
    // Set even when no cell object was found, so the flag says where the object was looked for,
    // not that there is one.
    isTerrainCell = true;
}

void GuiBaseObjectInfo::ResetAvailablePages()
{
    // The list becomes one entry long and holds page 1.
    m_kAvailablePages.assign(1, 1);
}

// Returns the lowest page whose tab is checked and also remembers it in m_iLastCheckedPage for the
// next article. With no tab checked it answers 1 and leaves the remembered page alone.
int32 GuiBaseObjectInfo::GetCheckedPage()
{
    for (int32 page = 0; page < kPageCount; ++page)
        if (m_apPageTabs[page] && m_apPageTabs[page]->IsChecked())
            return m_iLastCheckedPage = page;
    return 1;
}

// The current page is kept only if it is in range, listed, and has a visible tab. Otherwise the
// first listed page is used, so a current page of 0 with the list {1} gives 1.
int32 GuiBaseObjectInfo::GetValidPage() const
{
    const bool listed = std::find(m_kAvailablePages.begin(), m_kAvailablePages.end(), m_iCurrentPage) !=
                        m_kAvailablePages.end();
    if (m_iCurrentPage > 0 && m_iCurrentPage < kPageCount && listed && m_apPageTabs[m_iCurrentPage] &&
        m_apPageTabs[m_iCurrentPage]->IsVisible())
        return m_iCurrentPage;
    return m_kAvailablePages.empty() ? 1 : m_kAvailablePages.front();
}

// Makes one page current and leaves its tab as the only checked one among the page tabs. With fill
// set it also refills the window, unless a fill is already running. A page number out of range
// changes nothing.
void GuiBaseObjectInfo::SelectPage(int32 page, bool fill)
{
    if (!m_bInitialised || page < 0 || page >= kPageCount)
        return;
    m_iCurrentPage = page;
    for (int32 other = 0; other < kPageCount; ++other)
        if (other != page && m_apPageTabs[other])
            m_apPageTabs[other]->SetChecked(false);
    if (gui::Radiobutton* tab = m_apPageTabs[page])
    {
        tab->SetVisible(true);
        tab->SetChecked(true);
        // FillPage can reach this method again, so m_bUpdating keeps the two from calling each
        // other without end.
        if (fill && !m_bUpdating)
            FillPage(false);
        return;
    }
    // No page chosen: the first visible page tab is on, without an event.
    for (gui::Radiobutton* tab : m_apPageTabs)
        if (tab && tab->IsVisible())
        {
            tab->SetChecked(true);
            return;
        }
}

void GuiBaseObjectInfo::ShowPageTabs()
{
    if (!m_bInitialised)
        return;
    // All tabs are hidden first, those without a page too, so that none stays from the previous
    // object.
    for (gui::Radiobutton* tab : m_kTabs)
        tab->SetVisible(false);
    for (int32 page : m_kAvailablePages)
        if (page > 0 && page < kPageCount && m_apPageTabs[page])
            m_apPageTabs[page]->SetVisible(true);
}

// Rebuilds the whole window from the object as it is now and returns false when it is not open or
// has no object. The object window's callers take false as the sign to close. m_bUpdating is set
// during the work and has to be reset on each way out, or SelectPage would stop refilling.
bool GuiBaseObjectInfo::FillPage(bool)
{
    if (!m_bInitialised || !(IsOpen() || IsOpening()))
        return false;
    // Step 1.
    m_bUpdating = true;
    // In these two modes the shop shows its own page instead of one chosen by the object's type.
    const bool shopModes = m_iKind == kTradeShopWindow && (m_iMode == 1 || m_iMode == 16);
    // Step 2: the header emptied.
    for (gui::Picture* icon : m_apStatusIcons)
        icon->SetVisible(false);
    for (gui::Picture* icon : m_apBarIcons)
        icon->SetVisible(false);
    m_pSalesValueIcon->SetVisible(false);
    m_pName->SetText(WString(), true);
    m_pRenameButton->SetVisible(false);
    // Hides the table rows of the last fill, so that rows the new page does not use cannot remain.
    SetPageLayout(0);
    // The tabs have to be shown before the content is filled, because GetValidPage accepts only a
    // page whose tab is visible.
    ShowPageTabs();
    // Step 3.
    GameObjectPtr object;
    bool isTerrainCell = false;
    GetDisplayedObject(object, isTerrainCell);
    if (!object)
    {
        m_bUpdating = false;
        return false;
    }
    FillHeader(object, isTerrainCell, shopModes);
    // Step 12: the page.
    const bool filled = shopModes ? FillTradeShopPage(object) : FillPageContent(object, isTerrainCell);
    m_bUpdating = false;
    return filled;
}

// Fills the part above the page. FillPage has just hidden the icons, so this turns on only those
// that apply.
void GuiBaseObjectInfo::FillHeader(const GameObjectPtr& object, bool isTerrainCell, bool shopModes)
{
    GameObject& o = *object;
    m_pGlossaryButton->SetVisible(o.GetBoolVariable(ANIMAL) || o.GetBoolVariable(PLANT));
    m_pRenameButton->SetVisible(!isTerrainCell && !o.GetBoolVariable(SHIT) && !o.GetBoolVariable(WASTE));
    if (const int16* sex = FindVariable<int16>(o, SEX))
    {
        // Values other than 0 and 1 show no icon, as does an object without the variable.
        if (*sex == 0)
            StatusIcon(u"female")->SetVisible(true);
        else if (*sex == 1)
            StatusIcon(u"male")->SetVisible(true);
    }
    if (o.GetBoolVariable(ANIMAL))
    {
        // An animal gets exactly one of these icons. The first match wins: a pregnant animal shows
        // "pregnant" even if it also has the copulate need, and "infantil" remains when nothing
        // matches.
        const char16_t* icon = u"infantil";
        if (AnimalAIController::IsPregnant(object))
            icon = u"pregnant";
        else if (o.GetBoolVariable(STERILE))
            icon = u"sterilized";
        else if (AnimalAIController::HasCopulateNeed(object))
            icon = u"pubescent";
        StatusIcon(icon)->SetVisible(true);
    }
    // An object without the variable shows neither icon; one that has it shows one of the two.
    if (const bool* open = FindVariable<bool>(o, OPEN))
        StatusIcon(*open ? u"open" : u"close")->SetVisible(true);
    FillSalesValue(object, shopModes);
    FillName(object, isTerrainCell);
    FillSatisfactionBar(o);
    FillAttractivenessBar(object, shopModes);
}

// Picks the amount by window kind and mode. Where no branch applies, the text is empty and the
// icon hidden, which also clears the previous object's price.
void GuiBaseObjectInfo::FillSalesValue(const GameObjectPtr& object, bool)
{
    WString text;
    bool icon = false;
    GameObject& o = *object;
    if (m_iKind == kObjectWindow)
    {
        bool valid = false;
        // Ground is not asked for a value, so valid stays false and no amount shows.
        const int32 value = o.GetBoolVariable(GROUND) ? 0 : EcoSimImpl::GetSaleValue(object, valid);
        if (valid)
        {
            text = ToWString(value);
            icon = true;
        }
    }
    else if (m_iMode == 1 || m_iMode == 16)
    {
        if (const int32* price = FindVariable<int32>(o, PRICE))
            text = ToWString(*price), icon = true;
    }
    else if (m_iMode == 2)
    {
        const int32* price = FindVariable<int32>(o, SALEPRICE);
        if (o.GetBoolVariable(ANIMAL) && price)
            text = ToWString(*price), icon = true;
    }
    else if (m_iMode == 4)
    {
        const int32* offer = FindVariable<int32>(o, SALEOFFER);
        if (o.GetBoolVariable(ANIMAL) && offer)
        {
            icon = true;
            // A negative offer shows the icon without a number: -1 leaves the text empty, 250
            // shows "250".
            if (*offer >= 0)
                text = ToWString(*offer);
        }
    }
    m_pSalesValue->SetText(text, true);
    m_pSalesValueIcon->SetVisible(icon);
}

void GuiBaseObjectInfo::FillName(const GameObjectPtr& object, bool isTerrainCell)
{
    GameObject& o = *object;
    WString name;
    if (isTerrainCell)
    {
        name = object->GetName();
        // The cell object's plain name stays when its language folder cannot be selected.
        if (LanguageImpl::Exists() && LANGUAGE()->SetFolder(object->GetFolder()))
            name = LANGUAGE()->GetEntry(object->GetName()).textual;
    }
    else if (const WString* own = FindVariable<WString>(o, OBJECTNAME))
        name = *own;
    // With an editor dialog active, the id, or the cell's index, height and lock count, is added
    // to the name on screen. The object's own name is not changed.
    if (ObjectInfoEditorActive())
    {
        if (isTerrainCell)
        {
            const int32* cell = FindVariable<int32, VAR_INT>(o, CELL);
            const NiPoint3* at = FindVariable<NiPoint3>(o, TRANSLATION);
            name += u" [Idx: " + ToWString(cell ? *cell : 0) + u"," + u" H= " + ToWString(at ? at->z : 0.0f);
            if (const int32* locks = FindVariable<int32>(o, LOCKCOUNT))
                name += u", L= " + ToWString(*locks);
            name += u"]";
        }
        else
            name += u" [ID: " + ToWString(object->GetId()) + u"]";
    }
    m_pName->SetText(name, true);
}

// Takes the value from the first source that fits: the work need for staff, the satisfaction
// variable, or the fill level of feeders and waste containers. Staff without the work need show no
// bar, even if they have a satisfaction variable.
void GuiBaseObjectInfo::FillSatisfactionBar(const GameObject& o)
{
    float value = 0.0f;
    gui::Picture* icon = nullptr;
    bool shown = false;
    if (o.GetBoolVariable(STAFF))
    {
        float work = 0.0f;
        if ((shown = FindSatisfaction(o, kWorkNeed, work)))
        {
            // The bar shows how much work is left to want.
            value = 1.0f - work;
            icon = StatusIcon(u"satwork");
            // The warning tests the satisfaction itself, not the value drawn: with work at 0.2 the
            // bar stands at 0.8, and it is red if the threshold lies above 0.2.
            ShowObjectInfoBar(m_pSatisfactionBar, value, work < m_fWarnThreshold);
        }
    }
    else if (const float* satisfaction = FindVariable<float>(o, SATISFACTION))
    {
        shown = true;
        icon = StatusIcon(u"satisfaction");
        ShowObjectInfoBar(m_pSatisfactionBar, *satisfaction, *satisfaction < m_fWarnThreshold);
    }
    else if (o.GetBoolVariable(FEEDER) || o.GetBoolVariable(WASTECONTAINER))
    {
        if (const float* decay = FindVariable<float>(o, DECAY))
        {
            shown = true;
            // Decay counts upwards as the level falls: a decay of 0.25 is a fill level of 0.75.
            value = 1.0f - *decay;
            icon = StatusIcon(u"filllevel");
            ShowObjectInfoBar(m_pSatisfactionBar, value, value < m_fWarnThreshold);
        }
    }
    // ShowObjectInfoBar has already shown the bar where a value was found; this line hides it when
    // none was.
    m_pSatisfactionBar->SetVisible(shown);
    ShowPart(icon, true);
}

// Brings three different measures to the range 0 to 1. Attractiveness and a visitor's level are
// divided by 3, and staff count completed skills out of all: 2 of 5 gives 0.4. Other objects hide
// the bar.
void GuiBaseObjectInfo::FillAttractivenessBar(const GameObjectPtr& object, bool)
{
    GameObject& o = *object;
    float main = 0.0f;
    float second = 0.0f;
    if (FindVariable<float>(o, ATTRACTIVENESS))
        main = second = AppAI::GetObjectAttractiveness(object) / 3.0f;
    else if (o.GetBoolVariable(VISITOR))
        main = second = static_cast<float>(FindValueOr<uint32>(o, ATTRACTIVENESSLEVEL, 1u)) / 3.0f;
    else if (o.GetBoolVariable(STAFF))
        main = second = static_cast<float>(StaffAIController::CountCompletedSkills(object)) /
                        static_cast<float>(GetSkillCount());
    else
    {
        m_pAttractivenessBar->SetVisible(false);
        return;
    }
    m_pAttractivenessBar->SetValue(ClampSatisfaction(main));
    m_pAttractivenessBar->m_fSecondValue = ClampSatisfaction(second);
    m_pAttractivenessBar->ShowSecondBar(true);
    m_pAttractivenessBar->UpdateBars();
    m_pAttractivenessBar->SetVisible(true);
}

// Chooses the page function by type, and the order of the tests decides where several apply. An
// object for which the host finds an airplane shows that airplane first, except in the location
// "airplaneconfigurator". Whatever matches no test is treated as a facility.
bool GuiBaseObjectInfo::FillPageContent(const GameObjectPtr& object, bool isTerrainCell)
{
    const int32 page = GetValidPage();
    if (page != m_iCurrentPage)
        SelectPage(page, false);
    // This has to come before the page function writes its rows, because setting a layout hides
    // them all.
    if (isTerrainCell)
        SetPageLayout(2);
    HudHost* host = HudHost::Get();
    GameObjectPtr airplane;
    const bool inAirplane = host->GetAirplaneOfObject(object, airplane);
    if (inAirplane && airplane && host->GetLocationName() != "airplaneconfigurator")
        FillAirplanePage(this, airplane);
    else if (host->IsAirplaneObject(object))
        FillAirplaneTypePage(this, object);
    else if (object->GetBoolVariable(PASSENGER))
        FillPassengerPage(this, object);
    else if (object->GetBoolVariable(ANIMAL))
        FillAnimalPage(this, object);
    else if (object->GetBoolVariable(VISITOR))
        FillVisitorPage(this, object);
    else if (object->GetBoolVariable(STAFF))
        FillStaffPage(this, object);
    else if (isTerrainCell || object->GetBoolVariable(PLANT))
        FillPlantPage(this, object);
    else
        FillFacilityPage(this, object);
    return true;
}

// Prepares the window for one kind of page: 0 is text, 1 text with the list's scroll bar, 2 the
// two-column table and 3 the three-column one. It also hides all table rows, so call it before
// filling them; the row setters make their own row visible again.
void GuiBaseObjectInfo::SetPageLayout(int32 layout)
{
    if (!m_bInitialised)
        return;
    // The mode's bit picks the background slot; an empty slot uses the first one's picture.
    int32 slot = 0;
    // Finds the lowest set bit of the mode: mode 1 gives slot 0 and mode 2 gives slot 1. If no bit
    // below the last slot is set, the search ends at the last slot.
    while (slot < kModeSlots - 1 && !(m_iMode & (1 << slot)))
        ++slot;
    // All backgrounds are hidden before one is shown, since the mode may have changed since the
    // last call.
    for (int32 i = 0; i < kModeSlots; ++i)
    {
        ShowPart(m_apBackgrounds[i], false);
        ShowPart(m_apThreeColumnBackgrounds[i], false);
    }
    gui::Picture* back = m_apBackgrounds[slot] ? m_apBackgrounds[slot] : m_apBackgrounds[0];
    gui::Picture* threeColumns =
        m_apThreeColumnBackgrounds[slot] ? m_apThreeColumnBackgrounds[slot] : m_apThreeColumnBackgrounds[0];
    ShowPart(back, true);
    // The three-column background lies with the normal one, not in its place: both are visible in
    // layout 3.
    ShowPart(threeColumns, layout == 3);
    m_iPageLayout = layout;
    m_pText->SetVisible(layout == 0 || layout == 1);
    m_pTabScrollBar->SetVisible(layout == 1);
    m_pTableBack->SetVisible(layout == 2);
    for (const TwoColumnRow& row : m_kTwoColumnRows)
    {
        gui::Component* parts[] = {row.label, row.value, row.bar, row.barBack};
        for (gui::Component* part : parts)
            ShowPart(part, false);
    }
    for (const ThreeColumnRow& row : m_kThreeColumnRows)
        for (gui::Text* text : row.texts)
            ShowPart(text, false);
}

// Writes a label and a text value into one row and shows it. It returns false, and changes
// nothing, when the row is past the table's end or a row above already has the same label. Rows
// are therefore best filled from the top down.
bool GuiBaseObjectInfo::SetTextRow(uint32 row, const WString& label, const WString& value)
{
    if (row >= m_kTwoColumnRows.size())
        return false;
    // Only the rows above are compared, so row 0 is never refused as a repeat.
    for (uint32 earlier = 0; earlier < row; ++earlier)
        if (m_kTwoColumnRows[earlier].label->GetText() == label)
            return false;
    const TwoColumnRow& out = m_kTwoColumnRows[row];
    out.label->SetVisible(true);
    out.value->SetVisible(true);
    // The row's bar and its background are hidden, as this row shows its value as text.
    out.bar->SetVisible(false);
    ShowPart(out.barBack, false);
    out.label->SetText(label, true);
    out.value->SetText(value, true);
    return true;
}

void GuiBaseObjectInfo::SetThreeColumnRow(uint32 row, const WString& text1, const WString& text2,
                                          const WString& text3)
{
    // A row past the end of the table is dropped without a record, so a page with more entries
    // than rows loses the last ones.
    if (row >= m_kThreeColumnRows.size())
        return;
    const WString* texts[] = {&text1, &text2, &text3};
    for (int32 column = 0; column < 3; ++column)
    {
        // BuildThreeColumnTable accepts no row with a missing text, so the pointer needs no test
        // here.
        gui::Text* text = m_kThreeColumnRows[row].texts[column];
        text->SetVisible(true);
        text->SetText(*texts[column], true);
    }
}
