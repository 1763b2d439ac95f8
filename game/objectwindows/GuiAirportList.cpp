/*
 * Lists the airports of the continents switched on and keeps row, map selection and information
 * window in step. The toggles write m_kContinentFilter, and AcceptObject reads it to decide which
 * airports get a row. A row picked by the player goes out to the game through OnEntrySelected. A
 * selection from the map or the home button enters through MarkEntry, which reports it as
 * programmatic so that it isn't sent out again. A row may be missing because its continent is off,
 * so a lookup by id can come back empty.
 */
#include "game/objectwindows/GuiAirportList.h"

#include <string_view>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Radiobutton.h"
#include "base/utils/EventData.h"
#include "base/utils/StringConversion.h"
#include "game/airline/PortController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objectwindows/GuiAirportInfo.h"
#include "game/objectwindows/GuiAirportListEntry.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/UserManager.h"

const char* const GuiAirportList::kContinentNames[kContinents] = {"africa",  "asia",         "australia",
                                                                  "europe", "northamerica", "southamerica"};

GuiAirportList* GUIAIRPORTLIST()
{
    return GuiAirportList::Instance();
}

// Hashes the characters and not the object, so two strings of equal content find the same filter
// entry.
size_t GuiAirportList::NameHash::operator()(const String& name) const
{
    return std::hash<std::string_view>()(std::string_view(name.data(), name.size()));
}

GuiAirportList::GuiAirportList() : GuiObjectList(u"airportlist")
{
    // It slides in from the right.
    m_afStartPos[0] = 1.5f;
    m_afStartPos[1] = 0.0f;
}

GuiAirportList::~GuiAirportList() = default;

bool GuiAirportList::BuildListControls()
{
    if (m_bInitialised)
        return true;
    using Sender = MethodCallback1Param<GuiAirportList, void, gui::Component*>;
    for (int i = 0; i < kContinents; ++i)
    {
        const WString name = ToWide(String(kContinentNames[i]));
        // Each continent toggles on its own: no group.
        gui::Radiobutton* toggle = InitToggleButton1Param(this, name + u"_off", name + u"_on", nullptr,
                                                          NewCallback<Sender>(this, &GuiAirportList::OnContinentToggled));
        if (!(m_apContinentToggles[i] = toggle))
            return false;
        // Toggle and filter start on together; OnContinentToggled later copies the one into the
        // other.
        toggle->SetChecked(true);
        m_kContinentFilter[kContinentNames[i]] = true;
    }
    return InitButton(this, u"home", m_pHome,
                      NewCallback<MethodCallback<GuiAirportList>>(this, &GuiAirportList::OnHomeClicked), gui::evtClicked,
                      true);
}

bool GuiAirportList::IsContinentShown(const String& continent)
{
    return m_kContinentFilter[continent];
}

uint32 GuiAirportList::GetHomeAirportId()
{
    if (!UserManager::Exists())
        return 0;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar || !avatar->HasVariable<String>(HOMEPORTNAME))
        return 0;
    const String& home = avatar->GetVariable<String>(HOMEPORTNAME);
    // A home name that no port carries gives 0, as GetPort is asked only after HasPort.
    return PortController::HasPort(home) ? PortController::GetPort(home).m_uId : 0;
}

void GuiAirportList::Show()
{
    if (!m_bInitialised)
        return;
    GuiObjectList::Show();
    if (m_entries.empty())
        return;
    // A home airport whose continent is off has no row: then nothing is selected.
    const uint32 home = GetHomeAirportId();
    SelectEntryByObject(home ? home : m_entries.front()->GetObjectId(), true);
}

void GuiAirportList::Hide()
{
    GuiObjectList::Hide();
    if (GuiAirportInfo::Exists())
        GUIAIRPORTINFO()->Close();
}

void GuiAirportList::OnEntrySelected(GuiObjectListEntry* entry, bool programmatic)
{
    if (!m_bInitialised || programmatic || !entry)
        return;
    // The row holds the airport's id, but the game selects what stands for it on the map: an
    // airport 12 without a graphic, linked first to marker 40, selects 40.
    ObjectAction::SelectObject(AirportMapObject(entry->GetObjectId()), false);
}

bool GuiAirportList::AcceptObject(const GameObjectPtr& object, const GameObjectPtr&)
{
    // The variable must both exist and be true; an object flagged false is no airport here.
    if (!object || !object->HasVariable<bool>(PORT) || !object->GetVariable<bool>(PORT))
        return false;
    // Read by name; an airport without a continent is looked up under the empty name, off.
    static const String s_none;
    const bool hasContinent = object->HasVariable<String>("continentname");
    return IsContinentShown(hasContinent ? object->GetVariable<String>("continentname") : s_none);
}

const GameObjectTable& GuiAirportList::GetObjects()
{
    return GatherFlaggedObjects(PORT, m_kPorts, m_uPortsChangeCount);
}

GuiObjectListEntry* GuiAirportList::CreateEntry()
{
    return new GuiAirportListEntry(this);
}

void GuiAirportList::OnContinentToggled(gui::Component* sender)
{
    if (!m_bInitialised)
        return;
    // Only the sender's entry changes. The filter is written before UpdateValues, so that rows are
    // tested against the new state.
    for (int i = 0; i < kContinents; ++i)
        if (sender && sender == m_apContinentToggles[i])
            m_kContinentFilter[kContinentNames[i]] = m_apContinentToggles[i]->IsChecked();
    UpdateValues(EventData());
}

GuiObjectListEntry* GuiAirportList::FindEntry(uint32 objectId) const
{
    for (GuiObjectListEntry* entry : m_entries)
        if (entry->GetObjectId() == objectId)
            return entry;
    return nullptr;
}

void GuiAirportList::MarkEntry(GuiObjectListEntry* entry, bool fromClick)
{
    // The old row is released before the new one is marked. When both are the same row, its
    // highlight goes off and comes on again; in the other order it would end up off.
    if (m_pSelectedEntry)
    {
        OnEntryDeselected(m_pSelectedEntry);
        m_pSelectedEntry->Deselect();
    }
    m_pSelectedEntry = entry;
    entry->Select(fromClick);
    OnEntrySelected(entry, true);
}

void GuiAirportList::OnHomeClicked()
{
    if (!m_bInitialised)
        return;
    // With no home airport, or with its continent off, there is no row and the click does nothing.
    if (GuiObjectListEntry* entry = FindEntry(GetHomeAirportId()))
        MarkEntry(entry, true);
}

void GuiAirportList::SelectAirportOfObject(uint32 id)
{
    if (id == 0 || !m_bInitialised || !GameObjectManager::Exists())
        return;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    GameObjectPtr object;
    if (manager->GetObject(id, &object) && object && !object->GetBoolVariable(PORT))
    {
        // A marker or a city stands for the airport it is linked to first.
        const uint32 linked = ObjectLinkManager::GetInstance()->GetLinkedId(object, 0);
        GameObjectPtr port;
        // The link counts only if it leads to an airport: marker 40 linked first to airport 12
        // becomes 12. Otherwise the id stays 40, no row is found and the present selection is
        // kept.
        if (manager->GetObject(linked, &port) && port && port->GetBoolVariable(PORT))
            id = linked;
    }
    if (GuiObjectListEntry* entry = FindEntry(id))
        MarkEntry(entry, false);
}
