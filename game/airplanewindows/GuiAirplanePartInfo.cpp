/*
 * Copies the part selected in the part list, shows its values row by row, and fits it to the
 * list's airplane. UpdatePart takes the selected entry's data into m_kPart, the copy that both
 * ShowValues and AttachPart work from, so neither touches the list's rows for values. Show takes
 * over the part and registers a timer callback, and each call of it clears the rows, copies the
 * selection again and refills them. Hide and the destructor take the callback back, with
 * m_bUpdateRegistered keeping registration and removal in pairs.
 */
#include "game/airplanewindows/GuiAirplanePartInfo.h"

#include <cmath>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/GuiAirplanePartList.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
#include "game/objects/Customization.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"

namespace
{
const char* const kPartInfoUpdateHandler = "GuiAirplanePartInfo::OnUpdateEvent";

// The folder is state of the shared language object, so it is set directly before each lookup; a
// lookup without it would search whatever folder the last caller chose. Without a language object
// the bare label is shown.
WString PartInfoText(const WString& folder, const WString& label)
{
    if (!LanguageImpl::Exists())
        return label;
    LANGUAGE()->SetFolder(folder);
    return LANGUAGE()->GetEntry(label).textual;
}

WString PartAmount(int64 value)
{
    return Balance::Exists() ? BALANCE()->FormatMoney(value) : ToWString(static_cast<long long>(value));
}

// The slot's part type; -1 for a slot of no type.
int32 PartTypeOfSlot(const String& slot)
{
    // The position in this array is the returned value and must match the PartType enum. The part
    // list's Kind enum counts differently: a nose is 2 here but 1 there, so the two numbers must
    // not be mixed.
    static const char* const kSlots[] = {"engine", "fuselage", "nose", "tailpiece", "undercarriage", "wing"};
    for (int32 i = 0; i < 6; ++i)
        if (slot == kSlots[i])
            return i;
    return -1;
}
} // namespace

GuiAirplanePartInfo* GUIAIRPLANEPARTINFO()
{
    return GuiAirplanePartInfo::Instance();
}

bool ComparePartPrice(const GuiAirplanePartListEntry* a, const GuiAirplanePartListEntry* b)
{
    // A null b gives false and equal prices give false both ways, which keeps this a strict
    // ordering as sorting requires. With prices 500, 300 and null the order becomes null, 300,
    // 500.
    return b && (!a || a->m_kPart.price < b->m_kPart.price);
}

GuiAirplanePartInfo::GuiAirplanePartInfo()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"airplanepartinfo")
{
}

GuiAirplanePartInfo::~GuiAirplanePartInfo()
{
    // The callback holds a pointer to this panel, so it must not outlive it. The host itself may
    // already be gone by now.
    if (m_bUpdateRegistered && gui::GuiHost::Get())
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kPartInfoUpdateHandler);
}

bool GuiAirplanePartInfo::BuildControls()
{
    if (m_bInitialised)
        return true;
    return BuildPartInfoControls(this, m_pCaption, m_Rows);
}

void GuiAirplanePartInfo::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    UpdatePart();
    if (m_bUpdateRegistered)
        return;
    const float tick = gui::GuiHost::Get()->GetTickLength();
    // Half a second expressed in host ticks, rounded down: a tick of 0.04 s gives 12. A tick
    // length of zero gives 0 instead of a division by zero.
    const uint16 ticks = tick > 0.0f ? static_cast<uint16>(static_cast<uint32>(0.5f / tick)) : 0;
    using Handler = MethodCallback1Param<GuiAirplanePartInfo, bool, const EventData&>;
    gui::GuiHost::Get()->RegisterCallback(kPartInfoUpdateHandler,
                                          NewCallback<Handler>(this, &GuiAirplanePartInfo::OnUpdateEvent), evtTimer, 0,
                                          0, ticks, 1);
    m_bUpdateRegistered = true;
}

void GuiAirplanePartInfo::Hide()
{
    GuiAppContainer::Hide();
    if (!m_bUpdateRegistered)
        return;
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, kPartInfoUpdateHandler);
    m_bUpdateRegistered = false;
}

bool GuiAirplanePartInfo::OnUpdateEvent(const EventData&)
{
    // A timer call that arrives while the panel is neither open nor opening leaves the rows alone.
    if (!m_bInitialised || !(IsOpen() || IsOpening()))
        return false;
    // The number of rows in use depends on the part type, so all complete rows are hidden first;
    // otherwise an engine's last rows would remain below a nose's shorter set.
    for (const PartInfoRow& row : m_Rows)
        if (row.complete)
            HidePartInfoRow(row);
    UpdatePart();
    ShowValues();
    return false;
}

void GuiAirplanePartInfo::UpdatePart()
{
    const GuiAirplanePartListEntry* entry = GUIAIRPLANEPARTLIST()->m_pSelectedEntry;
    // Without a selection the previous part stays in m_kPart, and its values go on being shown.
    if (!entry)
        return;
    m_kPart = entry->m_kPart;
    if (m_pCaption)
        m_pCaption->SetText(PartInfoText(u"airplane\\" + ToWide(m_kPart.kind.c_str()), m_kPart.name), true);
    if (const int32 type = PartTypeOfSlot(m_kPart.slot); type >= 0)
        m_iPartType = type;
}

void GuiAirplanePartInfo::SetRow(uint32 row, const WString& label, const WString& value)
{
    SetPartInfoRow(m_Rows, row, label, value);
}

void GuiAirplanePartInfo::ShowValues()
{
    const auto label = [](const char16_t* name) { return PartInfoText(u"airplane", name); };
    const float ticksPerHour = static_cast<float>(CALENDARLOGIC()->GetTicksPerMinute() * 60);
    // The decay speed counts per tick and is shown per hour. At 10 ticks a minute an hour has 600,
    // so a speed of 0.004 gives 2.4 and row 3 shows 2. The cost row multiplies the unrounded 2.4:
    // maintenance costs of 50 give 120, not 100.
    const float decay = m_kPart.maintenanceDecaySpeed * ticksPerHour;

    SetRow(0, label(u"airplanetype"), PartInfoText(u"kind", ToWide(m_kPart.kind.c_str())));
    SetRow(1, PartInfoText(u"global", u"price"), PartAmount(m_kPart.price));
    SetRow(2, label(u"weight"), PartAmount(m_kPart.weight));
    SetRow(3, label(u"decayspeed"), ToWString(std::floor(decay + 0.5f)));
    SetRow(4, label(u"decayreductioncost"),
           PartAmount(static_cast<int64>(std::floor(float(m_kPart.maintenanceCosts) * decay + 0.5f))));

    // An undercarriage has no air drag; the kind's own rows follow the filled ones.
    uint32 next = 5;
    // An engine fills rows 5 to 7, a wing or fuselage 5 and 6, a nose or tailpiece only 5, and an
    // undercarriage ends at row 4.
    if (m_iPartType != kUndercarriage)
        SetRow(next++, label(u"airdrag"), ToWString(m_kPart.airDrag));
    if (m_iPartType == kEngine)
    {
        SetRow(next++, label(u"thrust"), PartAmount(m_kPart.thrust));
        SetRow(next++, label(u"consumption"), PartAmount(m_kPart.consumption));
    }
    if (m_iPartType == kWing)
        SetRow(next++, label(u"maxfuel"), PartAmount(m_kPart.maxFuel));
    if (m_iPartType == kFuselage)
        SetRow(next++, label(u"numseat"), PartAmount(m_kPart.maxNumBookedSeat));
}

// Resolves the airplane before anything else, then copies the selection afresh, because the timed
// copy may be up to one refresh old. When the attachment yields no item, the method ends without
// selecting or marking anything.
void GuiAirplanePartInfo::AttachPart()
{
    if (!m_bInitialised)
        return;
    // 1. to 3.
    GameObjectPtr target;
    if (!GameObjectManager::GetInstance()->GetObject(GUIAIRPLANEPARTLIST()->m_uAirplaneId, &target) || !target)
        return;
    UpdatePart();
    GameObjectPtr item;
    Customization::AttachItem(&item, target->GetId(), m_kPart.name, m_kPart.folder, 1);
    if (!item)
        return;

    // 4. An airplane's figures follow its parts, and its advisor has a word on them.
    if (target->GetBoolVariable(AIRPLANE))
    {
        // The values are recomputed before the advice is asked for, so that the advice can take
        // the new part into account.
        AirplaneController::UpdateAirplaneValues(target);
        GameObjectPtr avatar;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        if (!avatar)
            return;
        const int32 player = FindValueOr<int32>(*avatar, PLAYERNUMBER, 0);
        if (StaffAIController::FindStaff(player, "advisor_airplane"))
        {
            WString advice;
            PlayerController::GetAirplaneAdviceLabel(avatar, target, advice);
            if (!advice.empty())
            {
                // Earlier messages of this advisor go first, so advice on successive parts does
                // not pile up.
                MESSAGESYSTEM()->RemoveMessagesOfReporter(u"advisor_airplane");
                MESSAGESYSTEM()->AddMessage(u"advisor_airplane", advice,
                                            {FindValueOr<WString>(*target, OBJECTNAME, WString())});
            }
        }
    }

    // 5.
    ObjectAction::SelectObject(item->GetId(), false);
    // Uses the name in m_kPart, which stays valid even if the list's rows were replaced in the
    // meantime.
    GUIAIRPLANEPARTLIST()->MarkAttachedEntries(m_kPart.name);
}
