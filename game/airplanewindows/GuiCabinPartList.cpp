/*
 * Lists the parts that fit the cabin of the focused object, narrowed either to one kind or to one
 * slot, and fits a part when its row is pressed. The focused object drives the list: FillList
 * derives the filter from it and rebuilds the rows, so a pointer to a row is valid only until the
 * next fill. A press selects the row, then has the info panel attach the part, and the panel calls
 * back to renew the attached marks. Changes made this way stay pending, and Hide reverts them
 * while m_bRevertOnHide is set.
 */
#include "game/airplanewindows/GuiCabinPartList.h"

#include <algorithm>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/LanguageImpl.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAirplaneConfigurator.h"
#include "game/airplanewindows/GuiCabinPartInfo.h"
#include "game/airplanewindows/GuiCabinPartListEntry.h"
#include "game/airplanewindows/PartListRows.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
// The position in this table is the slot index, so the order must not change. Index 4 has no name,
// and a search has to step over it.
const char* const kCabinSlots[] = {"fuselage", "baggagerack", "seatrow", "window",      nullptr, "lighting",
                                   "gangway",  "cabindoor",   "accontroller", "firstaid", "lavatory"};
// The position here is also the index into m_apKindToggles and the value OnKindToggle stores in
// m_iKindIndex; the three must keep the same order.
const char* const kCabinKinds[] = {"cabinpart", "extra"};

int32 CabinSlotIndexOf(const String& slot)
{
    // The null test comes before the comparison because a String can't be compared with a null
    // pointer. "lighting" gives 5; a name outside the table gives kNoSlot.
    for (int32 i = 0; i < 11; ++i)
        if (kCabinSlots[i] && slot == kCabinSlots[i])
            return i;
    return GuiCabinPartList::kNoSlot;
}

String CabinKindOf(const GameObject& part)
{
    const String* kind = FindVariable<String>(part, KIND);
    // A part without KIND yields an empty string, which callers treat as having no kind.
    return kind ? *kind : String();
}

} // namespace

GuiCabinPartList* GUICABINPARTLIST()
{
    return GuiCabinPartList::Instance();
}

GuiCabinPartList::GuiCabinPartList()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"cabinepartlist")
{
}

GuiCabinPartList::~GuiCabinPartList()
{
    DeleteEntries(true);
}

int32 GuiCabinPartList::GetSlotIndex(const GameObject& part)
{
    return CabinSlotIndexOf(PartListFirstSlot(part));
}

int32 GuiCabinPartList::GetKindIndex(const GameObject& part)
{
    const String kind = CabinKindOf(part);
    // Every kind outside the table, and a missing one, falls together into kKindOther. Where such
    // kinds must be told apart, the kind's name is compared instead.
    return kind == kCabinKinds[0] ? kKindCabinPart : kind == kCabinKinds[1] ? kKindExtra : kKindOther;
}

GameObjectPtr GuiCabinPartList::EditedCabin() const
{
    // The cabin is looked up by id on each call rather than kept, so callers must expect an empty
    // pointer.
    return PartListObject(AirplaneWindowsHost::Get()->GetCabinObjectId());
}

void GuiCabinPartList::Clear()
{
    m_pToggleGroup.reset();
}

void GuiCabinPartList::OnOpened()
{
    RestorePartListScrollBar(m_pList, m_afScrollBarPos);
    gui::Container::OnOpened();
}

bool GuiCabinPartList::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!GetGuiComponent<gui::Text>(u"caption", this, m_pCaption))
        return false;
    if (LanguageImpl::Exists())
    {
        LANGUAGE()->SetFolder(u"cabinpartlist");
        m_pCaption->SetText(LANGUAGE()->GetEntry(u"caption").textual, true);
    }
    using ToggleHandler = MethodCallback1Param<GuiCabinPartList, void, gui::Component*>;
    if (!(m_pSelectedToggle = InitToggleButton1Param(this, u"selected_off", u"selected_on", nullptr,
                                                     NewCallback<ToggleHandler>(this, &GuiCabinPartList::OnSelectedToggle))))
        return false;
    if (!BuildPartListGrid(this, m_pList, m_afScrollBarPos, m_aiCellSize))
        return false;
    BringToFront(m_pList);
    // The group has to exist before the two kind toggles, which are handed a raw pointer to it.
    m_pToggleGroup = std::make_unique<gui::RadiobuttonGroup>();
    m_apKindToggles[0] = InitToggleButton1Param(this, u"cabinepart_off", u"cabinepart_on", m_pToggleGroup.get(),
                                                NewCallback<ToggleHandler>(this, &GuiCabinPartList::OnKindToggle));
    m_apKindToggles[1] = InitToggleButton1Param(this, u"extra_off", u"extra_on", m_pToggleGroup.get(),
                                                NewCallback<ToggleHandler>(this, &GuiCabinPartList::OnKindToggle));
    return m_apKindToggles[1] != nullptr;
}

void GuiCabinPartList::Show()
{
    if (!m_bInitialised)
        return;
    // Each opening starts in kind mode with no selection, whatever was left from the last one.
    // This comes before the fill, which reads the mode and m_bHadSelection.
    m_bKindMode = true;
    m_pSelectedToggle->SetChecked(false);
    if (m_apKindToggles[0])
        m_apKindToggles[0]->SetChecked(true);
    m_bRevertOnHide = true;
    m_pSelectedPart = GameObjectPtr();
    m_pSelectedEntry = nullptr;
    m_bHadSelection = false;
    m_uEditedCabinId = 0;
    // The window must be open before RefreshEntries, which does nothing while it is invisible or
    // closed.
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
    RefreshEntries();
    StoreCabinState();
    m_pList->ResetScroll();
    // The focused object becomes the first selection, so its row is highlighted if the list has
    // one.
    if (!m_pSelectedPart && CFocusSystemImpl::Exists() && FOCUSSYSTEM()->m_uiFocusId != 0)
        SelectPartObject(FOCUSSYSTEM()->m_uiFocusId, true);
    // Opened last, so that the panel finds the selected entry when it sets its caption.
    GUICABINPARTINFO()->Open();
}

void GuiCabinPartList::Hide()
{
    if (!m_bInitialised || !PartListObject(m_uEditedCabinId))
        return;
    // Both flags are needed for a revert: a cabin without pending changes is left alone, and so is
    // one whose m_bRevertOnHide was cleared after Show set it.
    if (m_bPendingChanges && m_bRevertOnHide)
        RevertCabinChanges();
    SetBuyButtonShown(false);
    GuiAppContainer::Hide();
    GUICABINPARTINFO()->Close();
}

void GuiCabinPartList::DeleteEntries(bool now)
{
    // The selection pointed into the rows: it goes with them.
    m_pSelectedEntry = nullptr;
    for (GuiCabinPartListEntry* entry : m_Entries)
    {
        // The handlers come off before the row is dropped, so that it can't report a press to a
        // list that no longer holds it.
        entry->RemoveEventCallbacks(gui::evtPressed);
        entry->RemoveEventCallbacks(gui::evtReleased);
        DropPartListRow(entry, now);
    }
    m_Entries.clear();
}

// Rebuilds the rows from the data entries. The focused object supplies the filter and the cabin
// that parts must fit, while the edited cabin comes from the windows host. Without a focused
// object or its cabin the list stays empty.
void GuiCabinPartList::FillList()
{
    if (!m_bInitialised)
        return;
    gui::ScrollBar* bar = m_pList->GetVerticalScrollBar();
    // Read before the scroll is reset below, and put back once the new rows are in place, so that
    // a refill doesn't jump to the top.
    const float scroll = bar ? bar->GetPosition() : 0.0f;
    DeleteEntries();
    m_pList->DeleteChildren();
    m_pList->ResetScroll();
    // Cleared before the early returns, so that an abandoned fill doesn't leave the name of a kind
    // whose rows are gone.
    m_sListedKind.clear();

    // 3. The focused part and its cabin.
    const GameObjectPtr focused = PartListObject(CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0);
    GameObjectPtr cabin;
    if (!focused || !AirplaneController::GetCabin(cabin, focused))
        return;

    // 4. What the rows must match.
    String wanted;
    if (m_bKindMode)
    {
        // The focused part's kind is used even if no toggle stands for it. A part without a kind
        // falls back to the first one, so the wanted kind is not empty in this mode.
        wanted = CabinKindOf(*focused);
        if (!wanted.empty())
            SyncFilterFromName(wanted);
        else
            wanted = kCabinKinds[0];
        // SelectPartObject compares this name to learn whether the rows already show a part's
        // kind.
        m_sListedKind = wanted;
    }
    else if (const STDvector<String>* slots = FindVariable<STDvector<String>>(*focused, PARENTSLOTLIST))
    {
        wanted = slots->empty() ? String() : slots->front();
        SyncFilterFromName(wanted);
    }
    else
        Close();

    // 5. The cabin the editor shows.
    const GameObjectPtr edited = EditedCabin();
    // While this is 0 the toggle handlers ignore clicks.
    m_uEditedCabinId = edited ? edited->GetId() : 0;
    if (!edited)
    {
        Close();
        return;
    }

    // 6. What hangs there now.
    const STDvector<uint32> attached = PartListAttachedIds(focused->GetId(), *cabin);

    // 7. and 8. The parts of the folders that fit.
    for (const WString& folder : PartListFolders(*cabin))
    {
        const uint32 count = DataImpl::Exists() ? DATA()->GetEntryCount(DataFolderName(folder)) : 0;
        for (uint32 i = 0; i < count; ++i)
        {
            const WString name = DATA()->GetEntryName(DataFolderName(folder), i);
            if (!PartListFits(folder, cabin, name))
                continue;
            const Config part(name, folder);
            const STDvector<String>* slots = part.FindValue<STDvector<String>>("parentslotlist");
            // A part without a slot is not listed; the test also makes front() below valid.
            if (!slots || slots->empty())
                continue;
            const String& slot = slots->front();
            // Only the first slot counts. A part with the slots "window" and "lighting" is listed
            // for "window" but not for "lighting".
            if (!m_bKindMode && slot != wanted)
                continue;
            const String* kindValue = part.FindValue<String>("kind");
            const String kind = kindValue ? *kindValue : String();
            // An entry without a kind has an empty one here and so drops out in kind mode, but it
            // can still be listed in slot mode.
            if (m_bKindMode && kind != wanted)
                continue;
            auto* entry = new GuiCabinPartListEntry(this);
            entry->LoadGuiLayer(false);
            m_Entries.push_back(entry);
            entry->m_kPart.name = name;
            entry->m_kPart.folder = folder;
            entry->m_kPart.slot = slot;
            entry->m_kPart.kind = kind;
            // An entry without a price or attractiveness keeps the value its row was created with.
            if (const int32* price = part.FindValue<int32>("price"))
                entry->m_kPart.price = *price;
            if (const float* attractiveness = part.FindValue<float>("attractiveness"))
                entry->m_kPart.attractiveness = *attractiveness;
            if (PartListHolds(attached, name, folder))
                entry->SetAttached(true);
        }
    }

    // 9. and 10.
    PlaceEntries();
    m_pList->OnContentChanged();
    if (bar)
        bar->SetPosition(std::clamp(scroll, 0.0f, 1.0f));
}

void GuiCabinPartList::PlaceEntries()
{
    // The grid starts again from its first cell, and the rows then follow in the order of
    // m_Entries.
    m_pList->ResetGrid();
    for (GuiCabinPartListEntry* entry : m_Entries)
        PlacePartListRow(m_pList, entry, m_aiCellSize);
}

// Highlights the row of a part object, first refilling the list when its rows are of another kind
// or slot. An id of 0 only clears the selection. The old row is released at the start because a
// refill deletes it.
void GuiCabinPartList::SelectPartObject(uint32 partId, bool refill)
{
    if (!m_bInitialised)
        return;
    if (m_pSelectedEntry)
    {
        m_pSelectedEntry->HideSelected();
        m_pSelectedEntry = nullptr;
    }
    m_bHadSelection = false;
    if (partId == 0)
        return;
    // A closed window is filled directly, since RefreshEntries would return without doing
    // anything.
    if (!IsOpenOrOpening() && (refill || m_Entries.empty()))
        FillList();
    m_pSelectedPart = PartListObject(partId);
    if (!m_pSelectedPart)
        return;
    if (m_bKindMode)
    {
        const int32 kind = GetKindIndex(*m_pSelectedPart);
        if (kind == kKindOther)
        {
            // A kind of the data's own (the seats, the galleys) lists its parts once focused;
            // a part without KIND selects nothing.
            const String own = CabinKindOf(*m_pSelectedPart);
            if (own.empty())
                return;
            // The kind's name is compared, not its index: two different kinds outside the table
            // both have kKindOther, and by index alone the rows of the first would stay when the
            // second is selected.
            if (own != m_sListedKind || m_Entries.empty())
            {
                RefreshEntries();
                // Set after the refresh, because m_bHadSelection is false at this point and the
                // fill therefore leaves the filter index unchanged.
                m_iKindIndex = kind;
                UpdateKindToggles();
            }
        }
        else if (kind != m_iKindIndex || m_Entries.empty())
        {
            RefreshEntries();
            m_iKindIndex = kind;
            UpdateKindToggles();
        }
    }
    else
    {
        const int32 slot = GetSlotIndex(*m_pSelectedPart);
        // A part whose slot is not in the table keeps the rows as they are and selects nothing.
        if (slot == kNoSlot)
            return;
        if (slot != m_iSlotIndex || m_Entries.empty())
        {
            RefreshEntries();
            m_iSlotIndex = slot;
            UpdateKindToggles();
        }
    }
    // Searched only now, as a refresh above replaces all rows. If no row has the part's name,
    // nothing is selected.
    for (GuiCabinPartListEntry* entry : m_Entries)
        if (entry->m_kPart.name == m_pSelectedPart->GetName())
        {
            entry->ShowSelected(true);
            m_pSelectedEntry = entry;
            m_bHadSelection = true;
        }
}

// Uses the given entry only for its name and selects the first row in m_Entries that bears it, so
// the selected pointer is one the list owns.
void GuiCabinPartList::SelectEntryByName(const GuiCabinPartListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    if (m_pSelectedEntry)
        m_pSelectedEntry->HideSelected();
    m_pSelectedEntry = nullptr;
    m_bHadSelection = false;
    // The name is read before a row is touched: the given row is one of the list's.
    const WString name = entry->m_kPart.name;
    for (GuiCabinPartListEntry* row : m_Entries)
        if (row->m_kPart.name == name)
        {
            row->ShowSelected(true);
            m_pSelectedEntry = row;
            m_bHadSelection = true;
            return;
        }
}

// The children now in the cabin decide the marks, so a part that was replaced loses its mark in
// the same pass.
void GuiCabinPartList::MarkAttachedEntries(const WString& partName)
{
    if (!m_bInitialised)
        return;
    STDvector<WString> names;
    if (const GameObjectPtr cabin = EditedCabin())
    {
        STDvector<uint32> ids;
        ObjectSubordinator::GetInstance()->GetChildIds(*cabin, ids);
        for (uint32 id : ids)
            if (const GameObjectPtr child = PartListObject(id))
                names.push_back(child->GetName());
    }
    for (GuiCabinPartListEntry* entry : m_Entries)
    {
        // The given name counts only when no child could be read. With children A and B and the
        // name C, rows A and B are marked and C is not.
        const bool attached = names.empty() ? entry->m_kPart.name == partName
                                            : std::find(names.begin(), names.end(), entry->m_kPart.name) != names.end();
        entry->SetAttached(attached);
    }
}

void GuiCabinPartList::RefreshEntries()
{
    // When input is disabled or the window isn't open, the present rows stay, and callers go on
    // with them.
    if (!gui::Manager::Exists() || !GUIMANAGER()->IsInputEnabled() || !IsVisible() || IsClosed() || IsClosing())
        return;
    FillList();
    // Reset on each refresh, so that a cabin without an owner or seat count doesn't keep the
    // multiplier of the one before.
    m_iPriceMultiplier = 1;
    if (const GameObjectPtr cabin = EditedCabin())
        if (const uint32* ownerId = FindVariable<uint32>(*cabin, OWNERID))
            if (const GameObjectPtr owner = PartListObject(*ownerId))
                if (const int32* seats = FindVariable<int32>(*owner, MAXNUMBOOKEDSEAT))
                    m_iPriceMultiplier = *seats;
    // The rows are updated after the multiplier is known, not during the fill.
    for (GuiCabinPartListEntry* entry : m_Entries)
        entry->UpdateValues();
}

void GuiCabinPartList::SyncFilterFromName(const String& name)
{
    // DeleteEntries clears the selected row but not this flag, so a refill after a selection still
    // moves the filter. The first fill after Show, which resets the flag, doesn't.
    if (!m_bHadSelection)
        return;
    if (m_bKindMode)
    {
        if (name == kCabinKinds[1])
            m_iKindIndex = kKindExtra;
        else if (name == kCabinKinds[0])
            m_iKindIndex = kKindCabinPart;
        // Another kind leaves the index as it was, and that may be one without a toggle; the bound
        // keeps the access inside the two-element array.
        if (m_iKindIndex < 2 && m_apKindToggles[m_iKindIndex])
            m_apKindToggles[m_iKindIndex]->SetChecked(true);
    }
    else if (const int32 slot = CabinSlotIndexOf(name); slot != kNoSlot)
        m_iSlotIndex = slot;
}

void GuiCabinPartList::UpdateKindToggles()
{
    if (!m_bInitialised)
        return;
    // The kind toggles mean nothing while the list is narrowed to a slot, so they show in kind
    // mode alone.
    for (gui::Radiobutton* toggle : m_apKindToggles)
        if (toggle)
            toggle->SetVisible(m_bKindMode);
    if (m_apKindToggles[0] && m_iKindIndex == kKindCabinPart)
        m_apKindToggles[0]->SetChecked(true);
    if (m_apKindToggles[1])
        m_apKindToggles[1]->SetChecked(m_iKindIndex == kKindExtra);
}

// As FillList takes its filter from the focused object, another kind is reached by selecting an
// object of that kind in the cabin, not just by storing the index.
void GuiCabinPartList::OnKindToggle(gui::Component* toggle)
{
    if (!m_bInitialised || m_uEditedCabinId == 0)
        return;
    int32 index = -1;
    for (int32 i = 0; i < 2; ++i)
        if (toggle == m_apKindToggles[i])
            index = i;
    if (index < 0)
        return;
    if (index == m_iKindIndex)
    {
        // Pressing the toggle of the current kind must not switch it off, so it is checked again
        // and the rows stay.
        m_apKindToggles[index]->SetChecked(true);
        return;
    }
    const GameObjectPtr cabin = EditedCabin();
    if (!cabin)
        return;
    const String kind = kCabinKinds[index];
    const GameObjectPtr focused = PartListObject(CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0);
    // The focused part already has the kind asked for, so a refill is enough and the focus stays
    // where it is.
    if (focused && CabinKindOf(*focused) == kind)
    {
        FillList();
        return;
    }
    STDvector<uint32> children;
    ObjectSubordinator::GetInstance()->GetChildIds(*cabin, children);
    for (uint32 id : children)
        if (const GameObjectPtr child = PartListObject(id); child && CabinKindOf(*child) == kind)
        {
            // The first child of that kind is selected and the handler ends without filling the
            // list itself.
            ObjectAction::SelectObject(id, false);
            return;
        }
    m_iKindIndex = index;
    FillList();
}

void GuiCabinPartList::SetKindMode(bool on)
{
    // The id is noted first, because the fill deletes the rows and the highlight has to be found
    // again by object in the new ones.
    const uint32 selected = m_pSelectedPart ? m_pSelectedPart->GetId() : 0;
    m_bKindMode = on;
    for (gui::Radiobutton* toggle : m_apKindToggles)
        if (toggle)
            toggle->SetVisible(on);
    FillList();
    if (selected != 0)
        SelectPartObject(selected, true);
    if (m_bInitialised)
        RefreshEntries();
}

void GuiCabinPartList::OnSelectedToggle(gui::Component*)
{
    if (!m_bInitialised || m_uEditedCabinId == 0)
        return;
    // Checked means slot mode, showing parts for the focused part's first slot; unchecked means
    // kind mode. Comparing with the current mode avoids a needless refill.
    const bool on = m_pSelectedToggle->IsChecked();
    if (on && m_bKindMode)
        SetKindMode(false);
    else if (!on && !m_bKindMode)
        SetKindMode(true);
}

void GuiCabinPartList::OnEntryPressed(GuiCabinPartListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    const GameObjectPtr cabin = EditedCabin();
    if (!cabin)
        return;
    // An airplane in service keeps its cabin.
    const uint32* ownerId = FindVariable<uint32>(*cabin, OWNERID);
    // Only a known state other than 0 and 8 blocks the change: state 3 brings up the message box
    // and returns before anything is touched. A cabin without an owner, or an owner without the
    // state, is let through.
    if (const GameObjectPtr owner = PartListObject(ownerId ? *ownerId : 0))
        if (const int32* state = FindVariable<int32>(*owner, SCHEDULESTATE); state && *state != 0 && *state != 8)
        {
            if (gui::Manager::Exists())
                GUIMANAGER()->ShowMessageBox(u"captionconfigurateimpossible", u"textconfigurateimpossible", 11, 0, 11);
            return;
        }
    // The selection must come first: AttachSelectedPart takes no argument and reads the part from
    // the list's selected entry.
    SelectEntryByName(entry);
    GUICABINPARTINFO()->AttachSelectedPart();
    // From here on, closing the window reverts the cabin as long as m_bRevertOnHide is set.
    m_bPendingChanges = true;
    SetBuyButtonShown(true);
}

void GuiCabinPartList::SetBuyButtonShown(bool shown)
{
    if (!GuiAirplaneConfigurator::Exists())
        return;
    GuiAirplaneConfigurator* configurator = GUIAIRPLANECONFIGURATOR();
    // The button exists only once the configurator is built; before that the call has no effect.
    if (configurator->m_bInitialised && configurator->m_pBuyButton)
        configurator->m_pBuyButton->SetVisible(shown);
}
