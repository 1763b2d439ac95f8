/*
 * Fills a scrollable list with the parts that fit the focused slot of an airplane, and tracks
 * which row is selected and which part kind is shown. FillList derives everything from the focused
 * object: its first slot, its airplane, and from there the folders to search. Refilling deletes
 * the rows and with them m_pSelectedEntry, so a selection has to be made after the last refill.
 * RefreshEntries adds the visibility checks and writes the texts, while SelectPartObject brings
 * list, kind and selection into line with a given part. The info panel reads m_pSelectedEntry and
 * m_uAirplaneId from here.
 */
#include "game/airplanewindows/GuiAirplanePartList.h"

#include <algorithm>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/ScrollableContainer.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAirplaneInfo.h"
#include "game/airplanewindows/GuiAirplanePartInfo.h"
#include "game/airplanewindows/PartListRows.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
// The slot name serves both ways: GetKindIndex matches a part's first slot against it, and
// OnKindToggle uses it to look up the airplane's part of that kind.
struct PartKindRow
{
    const char* slot;
    const char16_t* picture;
    const char16_t* off;
    const char16_t* on;
};
// By kind index.
const PartKindRow kPartKinds[6] = {
    {"engine", u"engines", u"engine_off", u"engine_on"},
    {"nose", u"noses", u"noses_off", u"noses_on"},
    {"tailpiece", u"tailpieces", u"tailpieces_off", u"tailpieces_on"},
    {"undercarriage", u"undercarriages", u"undercarriages_off", u"undercarriages_on"},
    {"wing", u"wings", u"wings_off", u"wings_on"},
    {"fuselage", u"fuselages", u"fuselages_off", u"fuselages_on"},
};
// The layout's order of finding the pictures and building the toggles, as kind indices.
const int32 kPictureOrder[6] = {0, 2, 3, 4, 1, 5};
// Each order must name all six kinds once. A kind left out would keep a null pointer in its array,
// which BuildControls or ShowKind later dereferences.
const int32 kToggleOrder[6] = {0, 1, 2, 3, 4, 5};

// T comes from the field passed in, so the value is looked up under exactly that type; changing a
// field's type in AirplanePartData changes the lookup too. A missing value leaves the field as it
// was initialised.
template <class T>
void ReadPartValue(const Config& part, const char* name, T& out)
{
    if (const T* value = part.FindValue<T>(name))
        out = *value;
}
} // namespace

GuiAirplanePartList* GUIAIRPLANEPARTLIST()
{
    return GuiAirplanePartList::Instance();
}

GuiAirplanePartList::GuiAirplanePartList()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"airplanepartlist")
{
}

GuiAirplanePartList::~GuiAirplanePartList()
{
    DeleteEntries(true);
}

int32 GuiAirplanePartList::GetKindIndex(const GameObject& part)
{
    const String slot = PartListFirstSlot(part);
    for (int32 i = 0; i < 6; ++i)
        if (slot == kPartKinds[i].slot)
            return i;
    return kNoKind;
}

void GuiAirplanePartList::OnOpened()
{
    RestorePartListScrollBar(m_pList, m_afScrollBarPos);
    gui::Container::OnOpened();
}

bool GuiAirplanePartList::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!GetGuiComponent<gui::Picture>(u"setposition_airplaneinfo", this, m_pInfoPosition))
        return false;
    // The picture is only a marker: Show reads its position to place the airplane info window.
    m_pInfoPosition->SetVisible(false);
    if (!BuildPartListGrid(this, m_pList, m_afScrollBarPos, m_aiCellSize))
        return false;
    for (int32 kind : kPictureOrder)
    {
        // A layout without the fuselage picture still builds: one is made, unreported.
        const bool report = kind != kFuselage;
        m_apKindPictures[kind] =
            static_cast<gui::Picture*>(Find(kPartKinds[kind].picture, gui::Picture::TYPE, true, report));
        if (!m_apKindPictures[kind])
            return false;
    }
    // The group must exist before the toggles, which are built with a pointer to it.
    m_pToggleGroup = std::make_unique<gui::RadiobuttonGroup>();
    using ToggleHandler = MethodCallback1Param<GuiAirplanePartList, void, gui::Component*>;
    for (int32 kind : kToggleOrder)
        if (!(m_apKindToggles[kind] =
                  InitToggleButton1Param(this, kPartKinds[kind].off, kPartKinds[kind].on, m_pToggleGroup.get(),
                                         NewCallback<ToggleHandler>(this, &GuiAirplanePartList::OnKindToggle))))
            return false;
    for (int32 kind = 0; kind < 6; ++kind)
        m_apKindPictures[kind]->SetVisible(kind == kEngine);
    return true;
}

// The order matters. The selection and airplane id are reset before RefreshEntries, since FillList
// sets the id again and a later reset would lose it. The base class's Show also has to come first,
// because RefreshEntries does nothing while the list is not visible.
void GuiAirplanePartList::Show()
{
    if (!m_bInitialised)
        return;
    ShowKind();
    m_pSelectedPart = GameObjectPtr();
    m_pSelectedEntry = nullptr;
    m_uAirplaneId = 0;
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
    RefreshEntries();
    m_pList->ResetScroll();
    GUIAIRPLANEPARTINFO()->Open();
    GuiAirplaneInfo* info = GUIAIRPLANEINFO();
    info->Open();
    // The airplane info's own marker lands on this list's: the layout places the companion.
    if (info->m_bInitialised && info->m_pAnchorMarker)
        info->SetRelPos(m_pInfoPosition->GetRelX() - info->m_pAnchorMarker->GetRelX(),
                        m_pInfoPosition->GetRelY() - info->m_pAnchorMarker->GetRelY(), true);
}

void GuiAirplanePartList::Hide()
{
    GuiAppContainer::Hide();
    if (GuiAirplanePartInfo::Exists())
        GUIAIRPLANEPARTINFO()->Close();
}

void GuiAirplanePartList::ShowKind()
{
    if (!m_bInitialised)
        return;
    for (gui::Picture* picture : m_apKindPictures)
        picture->SetVisible(false);
    // kNoKind is 6, one past the end of both arrays. For such a part all pictures stay hidden and
    // the toggles keep their state.
    if (m_iKindIndex < 0 || m_iKindIndex >= kNoKind)
        return;
    m_apKindPictures[m_iKindIndex]->SetVisible(true);
    m_apKindToggles[m_iKindIndex]->SetChecked(true);
}

void GuiAirplanePartList::DeleteEntries(bool now)
{
    // The selection pointed into the rows: it goes with them.
    m_pSelectedEntry = nullptr;
    for (GuiAirplanePartListEntry* entry : m_Entries)
        DropPartListRow(entry, now);
    m_Entries.clear();
}

// Rebuilds the rows from scratch. Without a focused object or an airplane belonging to it, the
// list is left empty. The rows get their data here but not their texts, which RefreshEntries
// writes through UpdateValues.
void GuiAirplanePartList::FillList()
{
    if (!m_bInitialised)
        return;
    // Emptying m_Entries and the selection before the list's children go leaves no pointer here to
    // a row that is no longer there.
    DeleteEntries();
    m_pList->DeleteChildren();
    m_pList->ResetScroll();
    const GameObjectPtr focused = PartListObject(CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0);
    if (!focused)
        return;
    const String wanted = PartListFirstSlot(*focused);
    GameObjectPtr airplane;
    if (!AirplaneWindowsHost::Get()->GetAirplaneOfObject(focused, airplane) || !airplane)
        return;
    m_uAirplaneId = airplane->GetId();
    const String* kindValue = FindVariable<String>(*airplane, KIND);
    // The kind names the language folder in which the part's name is looked up later. An airplane
    // without one gets the literal "kind".
    const String kind = kindValue ? *kindValue : String("kind");

    const STDvector<uint32> attached = PartListAttachedIds(airplane->GetId(), *airplane);
    for (const WString& folder : PartListFolders(*airplane))
    {
        // Without a data object the count is 0, so the loop body, which uses DATA() unchecked, is
        // not entered.
        const uint32 count = DataImpl::Exists() ? DATA()->GetEntryCount(DataFolderName(folder)) : 0;
        for (uint32 i = 0; i < count; ++i)
        {
            const WString name = DATA()->GetEntryName(DataFolderName(folder), i);
            if (!PartListFits(folder, airplane, name))
                continue;
            const Config part(name, folder);
            const STDvector<String>* slots = part.FindValue<STDvector<String>>("parentslotlist");
            // Only the first slot counts: a part listing "wing" and then "engine" is not offered
            // when the focused part's first slot is "engine".
            if (!slots || slots->empty() || slots->front() != wanted)
                continue;
            auto* entry = new GuiAirplanePartListEntry(this);
            entry->LoadGuiLayer(false);
            m_Entries.push_back(entry);
            AirplanePartData& data = entry->m_kPart;
            data.name = name;
            data.folder = folder;
            data.slot = slots->front();
            data.kind = kind;
            ReadPartValue(part, "defaultmaintenancedecayspeed", data.maintenanceDecaySpeed);
            ReadPartValue(part, "defaultmaintenancecosts", data.maintenanceCosts);
            ReadPartValue(part, "defaultconsumption", data.consumption);
            ReadPartValue(part, "price", data.price);
            ReadPartValue(part, "defaultthrust", data.thrust);
            ReadPartValue(part, "defaultweight", data.weight);
            ReadPartValue(part, "defaultairdrag", data.airDrag);
            ReadPartValue(part, "defaultmaxfuel", data.maxFuel);
            ReadPartValue(part, "defaultnumengine", data.numEngine);
            ReadPartValue(part, "defaultmaxnumbookedseat", data.maxNumBookedSeat);
            // Name and folder must both match here, so a part of the same name from another folder
            // is not marked.
            if (PartListHolds(attached, name, folder))
                entry->SetAttached(true);
        }
    }
    // The sort is stable, so parts of equal price keep the order in which the folders supplied
    // them.
    std::stable_sort(m_Entries.begin(), m_Entries.end(), ComparePartPrice);

    m_pList->ResetGrid();
    for (GuiAirplanePartListEntry* entry : m_Entries)
        PlacePartListRow(m_pList, entry, m_aiCellSize);
    m_pList->OnContentChanged();
}

void GuiAirplanePartList::RefreshEntries()
{
    if (!gui::Manager::Exists() || !GUIMANAGER()->IsInputEnabled() || !IsVisible() || IsClosed() || IsClosing())
        return;
    FillList();
    for (GuiAirplanePartListEntry* entry : m_Entries)
        entry->UpdateValues();
}

// Makes the row of the given part the selected one; an id of 0 only clears the selection. Refills
// come before the search for the row, since each of them deletes the rows and drops the selection.
void GuiAirplanePartList::SelectPartObject(uint32 partId, bool refill)
{
    if (!m_bInitialised)
        return;
    // The old row loses its highlight before any refill, while the pointer to it is still valid.
    if (m_pSelectedEntry)
        m_pSelectedEntry->ShowSelected(false);
    m_pSelectedEntry = nullptr;
    if (partId == 0)
        return;
    if (!(IsOpen() || IsOpening()) || refill)
        FillList();
    m_pSelectedPart = PartListObject(partId);
    if (!m_pSelectedPart)
        return;
    const int32 kind = GetKindIndex(*m_pSelectedPart);
    if (kind != m_iKindIndex)
    {
        RefreshEntries();
        // ShowKind reads the index to choose picture and toggle, so it is set first.
        m_iKindIndex = kind;
        ShowKind();
    }
    if (m_Entries.empty())
        return;
    for (GuiAirplanePartListEntry* entry : m_Entries)
        if (entry->m_kPart.name == m_pSelectedPart->GetName())
        {
            m_pSelectedEntry = entry;
            entry->ShowSelected(true);
            break;
        }
    GUIAIRPLANEPARTINFO()->Open();
}

// Looks the row up by name in m_Entries instead of storing the pointer it was given, so the
// selection is a row this list holds. If no row has the name, nothing stays selected.
void GuiAirplanePartList::SelectEntryByName(const GuiAirplanePartListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    if (m_pSelectedEntry)
        m_pSelectedEntry->ShowSelected(false);
    m_pSelectedEntry = nullptr;
    const WString name = entry->m_kPart.name;
    for (GuiAirplanePartListEntry* row : m_Entries)
        if (row->m_kPart.name == name)
        {
            m_pSelectedEntry = row;
            row->ShowSelected(true);
            return;
        }
}

void GuiAirplanePartList::MarkAttachedEntries(const WString& partName)
{
    // Compares names alone, unlike FillList, and updates the marks in place, without a refill that
    // would drop the selection.
    for (GuiAirplanePartListEntry* entry : m_Entries)
        if (entry)
            entry->SetAttached(entry->m_kPart.name == partName);
}

void GuiAirplanePartList::OnKindToggle(gui::Component* toggle)
{
    int32 kind = -1;
    for (int32 i = 0; i < 6; ++i)
        if (toggle == m_apKindToggles[i])
            kind = i;
    // Pressing the toggle of the current kind changes nothing. Without a selected part there is no
    // airplane to look in.
    if (kind < 0 || kind == m_iKindIndex || !m_pSelectedPart)
        return;
    GameObjectPtr airplane;
    if (!AirplaneWindowsHost::Get()->GetAirplaneOfObject(m_pSelectedPart, airplane) || !airplane)
        return;
    // A slot without a part gives 0 and the selection stays. The kind index is not changed here;
    // SelectPartObject does that when it is given the new part.
    if (const uint32 part = ObjectSubordinator::GetInstance()->GetChildInSlot(airplane->GetId(), kPartKinds[kind].slot))
        ObjectAction::SelectObject(part, false);
}
