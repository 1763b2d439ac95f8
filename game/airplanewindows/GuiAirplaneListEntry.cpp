/*
 * Builds the controls of one airplane row once, then refreshes them from the airplane object the
 * row stands for. BuildEntryControls fetches the controls by name, and FillValues, Select and
 * Deselect do nothing until the entry is flagged as initialised. FillValues takes its price rule
 * from the mode of the owning list and compares with the last shown percentage and price before it
 * touches those texts. OnObjectAssigned drops the cached offer price, so the next refresh reads
 * that of the new airplane.
 */
#include "game/airplanewindows/GuiAirplaneListEntry.h"

#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/economy/Balance.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/frontend/GuiGlobals.h"

namespace
{
// A missing variable reads as T(), so callers get 0 for a number and need no check of their own.
template <class T>
T EntryValue(const GameObject& object, HashKey key)
{
    const T* value = FindVariable<T>(object, key);
    return value ? *value : T();
}

// A missing crew list counts as nobody aboard.
size_t CrewCount(const GameObject& airplane, HashKey list)
{
    const STDvector<uint32>* ids = FindVariable<STDvector<uint32>>(airplane, list);
    return ids ? ids->size() : 0;
}

void SetTextIfChanged(gui::Text* text, const WString& value)
{
    if (text->GetText() != value)
        text->SetText(value, true);
}
} // namespace

GuiAirplaneListEntry::GuiAirplaneListEntry(GuiAirplaneList* list) : GuiObjectListEntry(u"airplanelistentry", list) {}

bool GuiAirplaneListEntry::BuildEntryControls()
{
    // A second call returns false and leaves the existing controls alone.
    if (m_bInitialised)
        return false;
    if (!GetGuiComponent<gui::Text>(u"name", this, m_pNameText))
        return false;
    BringToFront(m_pNameText);
    m_pNameText->SetText(u"Test: NameText", true);
    if (!GetGuiComponent<gui::Picture>(u"selected", this, m_pSelectedMark))
        return false;
    m_pSelectedMark->SetVisible(false);
    // Addresses of the member pointers, so that one loop can both fetch and hide the three crew
    // pictures.
    gui::Picture** crew[] = {&m_pStaffRequired, &m_pStaffSufficient, &m_pStaffOptimum};
    const char16_t* crewNames[] = {u"staffrequired", u"staffsufficient", u"staffoptimum"};
    for (int i = 0; i < 3; ++i)
    {
        if (!GetGuiComponent<gui::Picture>(crewNames[i], this, *crew[i]))
            return false;
        (*crew[i])->SetVisible(false);
    }
    gui::Picture* green = nullptr;
    // The green picture must be found first, because InitLifeBar takes it as the second bar beside
    // the red one; a null result ends the build.
    if (!GetGuiComponent<gui::Picture>(u"bargreen", this, green) ||
        !(m_pConditionBar = InitLifeBar(this, u"barred", green, false)))
        return false;
    if (!GetGuiComponent<gui::Text>(u"conditionvalue", this, m_pConditionText) ||
        !GetGuiComponent<gui::Text>(u"salesvalue", this, m_pPriceText))
        return false;
    if (!InitButton(this, u"observe", m_pObserveButton,
                    NewCallback<MethodCallback<GuiAirplaneListEntry>>(this, &GuiAirplaneListEntry::OnObserveClicked),
                    gui::evtClicked, true))
        return false;
    m_pObserveButton->SetVisible(false);
    // Not built yet: Deselect waits for the flag, the mark is hidden above.
    return true;
}

void GuiAirplaneListEntry::OnObjectAssigned()
{
    // Zero means "not read yet" to FillValues. m_iShownPrice stays, since it describes the text on
    // screen and not the airplane.
    m_iCachedPrice = 0;
}

void GuiAirplaneListEntry::FocusCamera() const
{
    FocusCameraOnObject();
}

void GuiAirplaneListEntry::Select(bool fromClick)
{
    if (!m_bInitialised)
        return;
    m_pSelectedMark->SetVisible(true);
    // An airplane of another location (the cabin editor's, an offer not yet in the hall) would
    // take the camera out of the room.
    GameObjectPtr object;
    if (fromClick && GameObjectManager::Exists() && GameObjectManager::GetInstance()->GetObject(GetObjectId(), &object) &&
        AppGameObject::IsInCurrentLocation(object))
        FocusCamera();
    // An info window that is already open is refreshed for the new selection; a closed one is not
    // opened.
    if (const GameWindowAccessor accessor = FindWindowAccessor("GuiAirplaneInfo"))
        if (GuiAppContainer* info = accessor(); info && info->IsOpen())
            info->Refresh();
}

void GuiAirplaneListEntry::Deselect()
{
    if (m_bInitialised)
        m_pSelectedMark->SetVisible(false);
}

void GuiAirplaneListEntry::PrepareUpdate()
{
    Deselect();
}

// The worse of the two crews decides. With pilots 2 to 4 and stewards 3 to 6, 4 pilots give 2, but
// 5 stewards lower that to 1 and 2 stewards to 0. Too few pilots stay 0 however many stewards
// there are.
int32 GuiAirplaneListEntry::CrewLevel(const GameObject& airplane)
{
    const size_t pilots = CrewCount(airplane, PILOTIDLIST);
    // The minimum is tested before the maximum. Where both are 0 and nobody is assigned, the crew
    // counts as full.
    int32 level = pilots < EntryValue<uint16>(airplane, MINNUMPILOT) ? 0
                  : pilots == EntryValue<uint16>(airplane, MAXNUMPILOT) ? 2
                                                                         : 1;
    const size_t stewards = CrewCount(airplane, STEWARDIDLIST);
    if (stewards < EntryValue<uint16>(airplane, MINNUMSTEWARD))
        level = 0;
    else if (stewards != EntryValue<uint16>(airplane, MAXNUMSTEWARD) && level > 1)
        level = 1;
    return level;
}

void GuiAirplaneListEntry::FillValues(const GameObjectPtr& object)
{
    if (!m_bInitialised)
        return;
    m_pObserveButton->SetVisible(false);
    if (!object)
    {
        ErrorAt(u"GuiAirplaneListEntry", __LINE__)->Debug(u"Can't update empty airplane entry!");
        return;
    }
    // All three are hidden first, so the early return for other airlines below leaves no mark from
    // an earlier refresh.
    m_pStaffRequired->SetVisible(false);
    m_pStaffSufficient->SetVisible(false);
    m_pStaffOptimum->SetVisible(false);
    if (object->HasVariable<WString>(OBJECTNAME))
        SetTextIfChanged(m_pNameText, object->GetVariable<WString>(OBJECTNAME));

    const float condition = EntryValue<float>(*object, MAINTENANCECONDITION);
    m_pConditionBar->SetValue(condition);
    m_pConditionBar->ShowSecondBar(true);
    m_pConditionBar->UpdateBars();
    // Rounds to the nearest whole percent: 0.876 becomes 87.6, plus 0.5 is 88.1, shown as 88.
    const float percent = std::floor(condition * 100.0f + 0.5f);
    // Finiteness is tested before the cast, as converting NaN or infinity to an integer is
    // undefined. Such a value is written again at each refresh.
    if (!std::isfinite(percent) || static_cast<int32>(percent) != m_iShownPercent)
    {
        m_iShownPercent = std::isfinite(percent) ? static_cast<int32>(percent) : -1;
        m_pConditionText->SetText(ToWString(percent) + u" %", true);
    }

    // The cast holds because the constructor accepts only a GuiAirplaneList as owner.
    const int32 mode = static_cast<GuiAirplaneList*>(m_pList)->GetMode();
    int64 price = 0;
    if (mode == 0)
        price = BALANCE()->GetAirplaneSaleValue(object);
    else if (mode == 1 && object->HasVariable<int32>(WORTH))
    {
        // Later changes of WORTH do not reach the row while it keeps this airplane, unless the
        // price read was 0, which is read again.
        if (m_iCachedPrice == 0)
            m_iCachedPrice = object->GetVariable<int32>(WORTH);
        price = m_iCachedPrice;
    }
    else
        price = EntryValue<int32>(*object, WORTH);
    // The shown price starts at -1, so a first price of 0 is still written.
    if (price != m_iShownPrice)
    {
        m_iShownPrice = price;
        m_pPriceText->SetText(BALANCE()->FormatMoney(price), true);
    }

    // Airplanes of other airlines show no crew state and cannot be watched.
    if (EntryValue<int32>(*object, PLAYERNUMBER) != 0)
        return;
    if (AirplaneWindowsHost::Get()->GetStateName() == "worldmap")
    {
        m_pObserveButton->SetVisible(true);
        BringToFront(m_pObserveButton);
    }
    const int32 level = CrewLevel(*object);
    m_pStaffRequired->SetVisible(level == 0);
    m_pStaffSufficient->SetVisible(level == 1);
    m_pStaffOptimum->SetVisible(level == 2);
}

void GuiAirplaneListEntry::OnObserveClicked()
{
    if (!m_bInitialised)
        return;
    const GameObjectPtr airplane = FetchObject();
    if (!airplane)
        return;
    // Both are filled by the lookup at the moment of the click, and the quest starts only if it
    // reports a current event.
    int32 state = 0;
    String event;
    if (AirplaneCtrl::GetCurrentEventName(airplane, state, event, true))
        AirplaneCtrl::StartEventQuest(airplane, state, event);
}
