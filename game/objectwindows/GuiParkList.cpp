/*
 * Carries the behaviour shared by the park's list windows: gathering objects, sorting, filtering,
 * selection buttons and selling. A derived list adds its toggles while it builds its controls and
 * then calls FinishBuild, which applies the first sort and registers the window with the front
 * menu. Sort and filter clicks store their choice in members and call UpdateEntries to bring the
 * rows up to date. The sale methods work on object ids and look each object up again, since a
 * question box or an earlier sale may have removed it.
 */
#include "game/objectwindows/GuiParkList.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/Callback.h"
#include "game/economy/MarketplaceController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiObjectListEntry.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/LevelSettings.h"

GuiParkList::GuiParkList(const WString& layoutName, HashKey flag, FrontMenuToggle toggle)
    : GuiObjectList(layoutName), m_kFlag(flag), m_pFrontMenuToggle(toggle)
{
    m_fUpdateInterval = 5.0f;
    // Slides in from the right.
    m_afStartPos[0] = 1.5f;
    m_afStartPos[1] = 0.0f;
}

GuiParkList::~GuiParkList()
{
    // Inside a destructor the call reaches this class's Clear, not an override in a derived list,
    // whose part is already gone.
    Clear();
    if (GuiFrontMenu::Exists())
        GUIFRONTMENU()->UnregisterExclusiveWindow(this);
}

void GuiParkList::Show()
{
    if (!m_bInitialised)
        return;
    GuiObjectList::Show();
    if (GuiFrontMenu::Exists())
        GUIFRONTMENU()->HideOtherExclusiveWindows(this);
}

void GuiParkList::Hide()
{
    // Unchecks the front menu's toggle however the window came to be hidden, so the menu does not
    // show a closed list as open. The toggle is reached through the member pointer given to the
    // constructor.
    if (GuiFrontMenu::Exists() && GUIFRONTMENU()->m_bInitialised)
        if (gui::Radiobutton* toggle = GUIFRONTMENU()->*m_pFrontMenuToggle)
            toggle->SetChecked(false);
    GuiObjectList::Hide();
}

// The pointers are set to null so that the groups are made afresh on next use and a second call,
// such as the destructor's, deletes nothing twice.
void GuiParkList::Clear()
{
    delete m_pSortGroup;
    m_pSortGroup = nullptr;
    delete m_pFilterGroup;
    m_pFilterGroup = nullptr;
    GuiObjectList::Clear();
}

const GameObjectTable& GuiParkList::GetObjects()
{
    // Every object registered under the key, whatever its value (a closed facility's OPEN is
    // false), gathered again only when the object set changed.
    const uint64 changes = GameObjectManager::GetChangeCount();
    // The stored count starts at the largest uint64, so the first call gathers the objects as long
    // as the manager exists. Without a manager the last table is returned as it stands.
    if (changes == m_uObjectsChangeCount || !GameObjectManager::Exists())
        return m_kObjects;
    m_uObjectsChangeCount = changes;
    m_kObjects.clear();
    GameObjectManager* manager = GameObjectManager::GetInstance();
    STDvector<GameObject*> candidates;
    manager->GetFlagCandidates(candidates, m_kFlag);
    for (GameObject* candidate : candidates)
    {
        GameObjectPtr object;
        // HasVariable asks whether the key is present, not whether it is true. GetObject turns the
        // raw candidate into the GameObjectPtr that the table keeps.
        if (candidate->HasVariable<bool>(m_kFlag) && manager->GetObject(candidate->GetId(), &object))
            m_kObjects.emplace(object->GetId(), object);
    }
    return m_kObjects;
}

// The callback form decides how a click sorts: with the sender, OnSortToggle also sets the
// direction; without it, OnSortToggleWithoutSender runs, which a list may override.
bool GuiParkList::AddSortToggle(const char16_t* name, Comparator comparator, gui::Radiobutton*& out, bool withSender)
{
    if (!m_pSortGroup)
        m_pSortGroup = new gui::RadiobuttonGroup();
    const WString base(name);
    if (withSender)
        out = InitToggleButton1Param(
            this, base + u"_off", base + u"_on", m_pSortGroup,
            NewCallback<MethodCallback1Param<GuiParkList, void, gui::Component*>>(this, &GuiParkList::OnSortToggle));
    else
        out = InitToggleButton(this, base + u"_off", base + u"_on", m_pSortGroup,
                               NewCallback<MethodCallback<GuiParkList>>(this, &GuiParkList::OnSortToggleWithoutSender));
    if (!out)
        return false;
    // Recorded only once found, so the loops over m_sortToggles can use each toggle without a null
    // check.
    m_sortToggles.push_back({out, comparator});
    return true;
}

bool GuiParkList::AddLivingSortToggles(gui::Radiobutton*& alphabetical, gui::Radiobutton*& status,
                                       gui::Radiobutton*& value, gui::Radiobutton*& attractiveness)
{
    // Emptied first so that building again does not list the toggles twice.
    m_sortToggles.clear();
    return AddSortToggle(u"sort_alphabetical", &GuiObjectList::CompareByName, alphabetical, true) &&
           AddSortToggle(u"sort_status", &GuiObjectList::CompareBySatisfaction, status, true) &&
           AddSortToggle(u"sort_value", &GuiObjectList::CompareBySaleValue, value, true) &&
           AddSortToggle(u"sort_attractiveness", &GuiObjectList::CompareByAttractiveness, attractiveness, true);
}

bool GuiParkList::MatchesSex(const GameObject& object, int32 filter)
{
    // Filter 0 wants SEX 1 and every other filter wants SEX 0. An object without SEX reads as 0,
    // so it fails filter 0 and passes filter 1.
    return FindValueOr<int16>(object, SEX, 0) == (filter == 0 ? 1 : 0);
}

void GuiParkList::FinishBuild(gui::Radiobutton* alphabetical, bool withSender)
{
    // Checked before sorting, because both ways read the toggle's state: OnSortToggle takes a
    // checked toggle as ascending, and SortByFirstCheckedToggle looks for a checked one.
    alphabetical->SetChecked(true);
    if (withSender)
        OnSortToggle(alphabetical);
    else
        SortByFirstCheckedToggle();
    GUIFRONTMENU()->RegisterExclusiveWindow(this);
}

void GuiParkList::OnSortToggle(gui::Component* sender)
{
    // Stays null when the sender is not among the sort toggles; the direction flag then keeps its
    // last value.
    m_pComparator = nullptr;
    for (const SortToggle& sort : m_sortToggles)
        if (sort.toggle == sender)
        {
            // A second click unchecks the toggle: the same key the other way round.
            s_bSortDescending = !sort.toggle->IsChecked();
            m_pComparator = sort.comparator;
        }
    UpdateEntries();
}

// Unlike OnSortToggle this leaves the direction flag alone, so a caller that wants another
// direction has to set it beforehand.
void GuiParkList::SortByFirstCheckedToggle()
{
    m_pComparator = nullptr;
    for (const SortToggle& sort : m_sortToggles)
        if (sort.toggle->IsChecked())
        {
            m_pComparator = sort.comparator;
            break;
        }
    UpdateEntries();
}

bool GuiParkList::AskYesNo(const char16_t* caption, const char16_t* text)
{
    // Without a gui manager the answer counts as No, so nothing is sold unasked.
    return gui::Manager::Exists() && GUIMANAGER()->ShowMessageBox(caption, text, gui::codeYes, gui::codeNone,
                                                                  gui::codeNo, {}, {}, {},
                                                                  u"messagebox") == gui::codeYes;
}

bool GuiParkList::RefuseDisposal()
{
    if (LevelSettings::s_Flags.disposalEnabled)
        return false;
    // The box is only the notice: disposal is refused even when there is no manager to show it.
    if (gui::Manager::Exists())
        GUIMANAGER()->ShowMessageBox(u"captionldisposaldisabled", u"textdisposaldisabled", gui::codeNone, gui::codeOk,
                                     gui::codeNone, {}, {}, {}, u"messagebox");
    return true;
}

GameObjectPtr GuiParkList::GetSelectedObject() const
{
    GameObjectPtr object;
    if (m_pSelectedEntry && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(m_pSelectedEntry->GetObjectId(), &object);
    return object;
}

void GuiParkList::SellListedOfKind(const String& kind, bool onMarket)
{
    m_sellIds.clear();
    for (const GuiObjectListEntry* entry : m_entries)
        m_sellIds.push_back(entry->GetObjectId());
    for (uint32 id : m_sellIds)
    {
        GameObjectPtr object;
        // An earlier sale in this loop may have taken this object along, so an id that no longer
        // resolves is passed over.
        if (!GameObjectManager::GetInstance()->GetObject(id, &object))
            continue;
        const String* own = FindVariable<String>(*object, KIND);
        if (!own || *own != kind)
            continue;
        // Off the market the object is destroyed. On the market it goes through the marketplace,
        // and if there is none it stays in the park.
        if (!onMarket)
            AppGameObject::DestroyObject(id, true, 0);
        else if (MARKETPLACE())
            MARKETPLACE()->SellToMarket(object);
    }
}

void GuiParkList::EnableButtons(std::initializer_list<gui::Button*> buttons, bool enabled)
{
    for (gui::Button* button : buttons)
        if (button)
            button->SetEnabled(enabled);
}

void GuiParkList::OnEntrySelected(GuiObjectListEntry* entry, bool programmatic)
{
    if (!m_bInitialised || !entry)
        return;
    // The buttons are used without a null check, so a derived list must put only existing ones
    // into m_selectionButtons.
    for (gui::Button* button : m_selectionButtons)
        button->SetEnabled(true);
    // A selection made by code stops at the buttons; only a user's click goes on to select the
    // object in the world.
    if (!programmatic)
        ObjectAction::SelectObject(entry->GetObjectId(), false);
}

void GuiParkList::OnEntryDeselected(GuiObjectListEntry* /*entry*/)
{
    if (m_bInitialised)
        for (gui::Button* button : m_selectionButtons)
            button->SetEnabled(false);
}

void GuiParkList::OnKindFilterChanged()
{
    // The field counts the other way round from the toggle: checked gives 0, the selected object's
    // kind, and unchecked gives 1, every active object.
    if (m_bInitialised && m_pKindToggle)
        ApplyFilter(m_iKindFilterOff, m_pKindToggle->IsChecked() ? 0 : 1);
}

gui::RadiobuttonGroup* GuiParkList::MakeFilterGroup()
{
    if (!m_pFilterGroup)
        m_pFilterGroup = new gui::RadiobuttonGroup();
    return m_pFilterGroup;
}

void GuiParkList::ApplyFilter(int32& current, int32 filter)
{
    if (filter == current)
        return;
    // current refers to the caller's own filter field. It is stored before the update so that the
    // rows are tested against the new value.
    current = filter;
    UpdateEntries();
}

bool GuiParkList::AcceptKindOrActive(const GameObject& object, const GameObjectPtr& selected) const
{
    bool same = false;
    // If either object lacks a KIND, BothHaveKind returns false and the test falls through to
    // ACTIVE, just as it does with no selection or the filter at 1.
    if (m_iKindFilterOff == 0 && selected && BothHaveKind(object, *selected, same))
        return same;
    return object.GetBoolVariable(ACTIVE);
}

void GuiParkList::SellAllOfSelectedKind(const char16_t* caption, const char16_t* text, bool onMarket)
{
    if (!m_pSelectedEntry || RefuseDisposal())
        return;
    // The id is copied before the question, as the selected row may no longer exist when the box
    // closes.
    const uint32 id = m_pSelectedEntry->GetObjectId();
    if (!AskYesNo(caption, text))
        return;
    // Looked up again: the question's loop may have changed the park.
    GameObjectPtr object;
    const String* kind = nullptr;
    if (GameObjectManager::GetInstance()->GetObject(id, &object))
        kind = FindVariable<String>(*object, KIND);
    // kind points into the object's own variables, and the sale may destroy that object.
    // SellListedOfKind therefore gets a copy of the text, which stays valid through its whole
    // loop.
    if (!kind || kind->empty())
    {
        if (object)
            AppGameObject::DestroyObject(id, true, 0);
    }
    else
        SellListedOfKind(String(*kind), onMarket);
    // Dropped before the rows are updated, so that the update does not meet a selection whose
    // object has been sold.
    DropSelection();
    UpdateEntries();
}

// The result says whether the comparison means anything, and same holds its outcome. Two equal
// kinds give true with same true, two different ones true with same false, and a missing one false
// with same false.
bool BothHaveKind(const GameObject& a, const GameObject& b, bool& same)
{
    const String* first = FindVariable<String>(a, KIND);
    const String* second = FindVariable<String>(b, KIND);
    same = first && second && *first == *second;
    return first && second;
}
