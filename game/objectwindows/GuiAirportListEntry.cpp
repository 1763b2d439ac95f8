/*
 * Fills one airport row from its game object and, on selection, hands its record to the
 * information window. FillValues builds m_kData together with the row's code, continent picture
 * and home marker; Select only passes that record on, so a row must be filled before it is
 * selected. The name in m_kData also tells FillValues whether the row already shows that airport.
 * AirportMapObject turns an airport's id into that of the object standing for it on the map, for
 * the camera here and for the list's selection.
 */
#include "game/objectwindows/GuiAirportListEntry.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/StringConversion.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/airline/PortController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objectwindows/GuiAirportInfo.h"
#include "game/objectwindows/GuiAirportList.h"
#include "game/users/UserManager.h"

namespace
{
// The daily passengers of the airport's routes: its maxima of the targets it lists.
int32 GetPortageAmount(const String& portName)
{
    if (!PortController::HasPort(portName) || !GameObjectManager::Exists())
        return 0;
    GameObjectPtr port;
    if (!GameObjectManager::GetInstance()->GetObject(PortController::GetPort(portName).m_uId, &port) || !port ||
        !port->HasVariable<STDvector<String>>(TARGETPORTNAMELIST) ||
        !port->HasVariable<STDvector<int32>>(TARGETPORTMAXNUMROUTEPASSENGERLIST))
        return 0;
    const size_t targets = port->GetVariable<STDvector<String>>(TARGETPORTNAMELIST).size();
    const STDvector<int32>& maxima = port->GetVariable<STDvector<int32>>(TARGETPORTMAXNUMROUTEPASSENGERLIST);
    int64 sum = 0;
    // Targets and maxima are paired by index, and the shorter list ends the sum: 2 targets with
    // maxima 100, 200 and 50 give 300.
    for (size_t i = 0; i < targets && i < maxima.size(); ++i)
        sum += maxima[i];
    return static_cast<int32>(sum);
}

// Every letter in capitals, those of the 8-bit code page beyond a to z too.
WString AirportCode(const WString& name)
{
    WString code = name;
    // Capitals lie 0x20 below their small letters: 0x61 (a) becomes 0x41 (A) and 0xE9 becomes
    // 0xC9. 0xF7 is the division sign and no letter; 0xFF is left out because 0xDF is not its
    // capital.
    for (char16_t& c : code)
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            c = static_cast<char16_t>(c - 0x20);
    return code;
}

// The object's string of that name, or null without one.
const String* AirportEntryString(const GameObjectPtr& object, const char* name)
{
    return object->HasVariable<String>(name) ? &object->GetVariable<String>(name) : nullptr;
}
} // namespace

uint32 AirportMapObject(uint32 portId)
{
    GameObjectPtr port;
    if (!GameObjectManager::Exists() || !GameObjectManager::GetInstance()->GetObject(portId, &port) || !port ||
        !port->GetBoolVariable(PORT) || port->GetBoolVariable(GRAPHIC))
        return portId;
    const uint32 marker = ObjectLinkManager::GetInstance()->GetLinkedId(port, 0);
    // An airport without a link keeps its own id, so the caller still gets an object to go to.
    return marker ? marker : portId;
}

GuiAirportListEntry::GuiAirportListEntry(GuiAirportList* list) : GuiObjectListEntry(u"airportlistentry", list) {}

bool GuiAirportListEntry::BuildEntryControls()
{
    if (!GetGuiComponent<gui::Text>(u"3lettercode", this, m_pCode))
        return false;
    // It keeps its pixel size, as the row's other parts do: the row's layout is drawn at the
    // screen's size, and a size following the row would shrink it to a sliver in its cell.
    m_pCode->SetVisible(true);
    BringToFront(m_pCode);
    if (!GetGuiComponent<gui::Picture>(u"selected", this, m_pSelected))
        return false;
    m_pSelected->SetVisible(false);
    for (int i = 0; i < kContinents; ++i)
    {
        // This class's kContinents runs over the list's names, so the two constants must stay
        // equal.
        if (!GetGuiComponent<gui::Picture>(ToWide(String(GuiAirportList::kContinentNames[i])), this,
                                           m_apContinents[i]))
            return false;
        m_apContinents[i]->SetVisible(false);
    }
    if (!GetGuiComponent<gui::Picture>(u"home", this, m_pHome))
        return false;
    m_pHome->SetVisible(false);
    // The record goes back to its default name, so the first airport with another name fills the
    // row.
    m_kData = AirportData_t();
    return true;
}

void GuiAirportListEntry::FillValues(const GameObjectPtr& object)
{
    // A row refills only for an airport of another name.
    if (!m_bInitialised || !object || object->GetName() == m_kData.name)
        return;
    m_pCode->SetText(AirportCode(object->GetName()), true);
    m_kData.name = object->GetName();
    m_kData.passengerVolume = GetPortageAmount(ToNarrow(object->GetName()));
    // The city is whatever the row's name text shows at this moment, so that text has to be set
    // before FillValues runs.
    m_kData.city = m_pName ? m_pName->GetText() : WString();
    if (const String* continent = AirportEntryString(object, "continentname"))
        m_kData.continent = ToWide(*continent);
    if (const String* country = AirportEntryString(object, "countryname"))
        m_kData.country = ToWide(*country);
    for (int i = 0; i < kContinents; ++i)
        m_apContinents[i]->SetVisible(m_kData.continent == ToWide(String(GuiAirportList::kContinentNames[i])));
    if (!UserManager::Exists())
        return;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (avatar && avatar->HasVariable<String>(HOMEPORTNAME))
        m_pHome->SetVisible(ToWide(avatar->GetVariable<String>(HOMEPORTNAME)) == m_kData.name);
}

void GuiAirportListEntry::Select(bool fromClick)
{
    if (!m_bInitialised)
        return;
    m_pSelected->SetVisible(true);
    if (fromClick && DirectCameraControllerImpl::Exists())
    {
        DirectCameraControllerImpl* camera = DIRECTCAMERACONTROLLER();
        camera->JumpToObject(AirportMapObject(m_uObjectId));
        if (!camera->IsFreeFlight())
            camera->ZoomOutFully();
    }
    GuiAirportInfo* info = GUIAIRPORTINFO();
    // The record goes in first, because Refresh draws what the window holds and does nothing while
    // it has no airport. A window already open is refreshed and not opened again, which keeps the
    // page the player chose.
    info->SetAirport(m_kData);
    if (info->IsOpening() || info->IsOpen())
        info->Refresh();
    else
        info->Open();
}

void GuiAirportListEntry::Deselect()
{
    if (m_bInitialised && m_pSelected)
        m_pSelected->SetVisible(false);
}

void GuiAirportListEntry::PrepareUpdate()
{
    // Only the highlight goes: the record stays, so FillValues can still skip an airport the row
    // already shows. The pointer is tested because it is null until the controls are built.
    if (m_pSelected)
        m_pSelected->SetVisible(false);
}
