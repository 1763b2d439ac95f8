/*
 * Shows the price and attractiveness of the part selected in the cabin part list and fits that
 * part into the edited cabin. The panel pulls its data: UpdateTexts copies the list's selected
 * entry into m_kPart, and both the rows and AttachSelectedPart work from that copy. While the
 * panel is shown, a timer callback repeats the copy and refills the rows. m_bUpdateRegistered
 * pairs each registration with one removal, in Hide or in the destructor.
 */
#include "game/airplanewindows/GuiCabinPartInfo.h"

#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/GuiCabinPartListEntry.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/Customization.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
// Registering and unregistering must use the same name, as the callback is looked up by it.
const char* const kCabinInfoUpdateHandler = "GuiCabinPartInfo::OnUpdateEvent";

GameObjectPtr CabinInfoObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// The language object keeps its current folder between calls, so the folder is set right before
// each lookup. Without a language the label itself is shown.
WString CabinInfoText(const WString& folder, const WString& label)
{
    if (!LanguageImpl::Exists())
        return label;
    LANGUAGE()->SetFolder(folder);
    return LANGUAGE()->GetEntry(label).textual;
}

// A missing cabin or OWNERID becomes id 0, which gives an empty pointer, so callers need to test
// only the result.
GameObjectPtr CabinInfoOwner(const GameObjectPtr& cabin)
{
    const uint32* ownerId = cabin ? FindVariable<uint32>(*cabin, OWNERID) : nullptr;
    return CabinInfoObject(ownerId ? *ownerId : 0);
}
} // namespace

GuiCabinPartInfo* GUICABINPARTINFO()
{
    return GuiCabinPartInfo::Instance();
}

GuiCabinPartInfo::GuiCabinPartInfo()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"cabinepartinfo")
{
}

GuiCabinPartInfo::~GuiCabinPartInfo()
{
    // The callback holds a raw pointer to this panel and must not outlive it. The host may already
    // be gone at shutdown, hence the second test.
    if (m_bUpdateRegistered && gui::GuiHost::Get())
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kCabinInfoUpdateHandler);
}

bool GuiCabinPartInfo::BuildControls()
{
    if (m_bInitialised)
        return true;
    return BuildPartInfoControls(this, m_pCaption, m_Rows);
}

void GuiCabinPartInfo::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
    UpdateTexts();
    if (m_bUpdateRegistered)
        return;
    // Converts half a second into whole ticks, dropping the fraction: a tick of 0.2 s gives 2.5,
    // so 2 ticks. A tick length of 0 gives 0 instead of a division by zero.
    const float tick = gui::GuiHost::Get()->GetTickLength();
    const uint16 ticks = tick > 0.0f ? static_cast<uint16>(static_cast<uint32>(0.5f / tick)) : 0;
    using Handler = MethodCallback1Param<GuiCabinPartInfo, bool, const EventData&>;
    gui::GuiHost::Get()->RegisterCallback(kCabinInfoUpdateHandler,
                                          NewCallback<Handler>(this, &GuiCabinPartInfo::OnUpdateEvent), evtTimer, 0, 0,
                                          ticks, 1);
    m_bUpdateRegistered = true;
}

void GuiCabinPartInfo::Hide()
{
    GuiAppContainer::Hide();
    if (!m_bUpdateRegistered)
        return;
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, kCabinInfoUpdateHandler);
    m_bUpdateRegistered = false;
}

bool GuiCabinPartInfo::OnUpdateEvent(const EventData&)
{
    if (!m_bInitialised || !(IsOpen() || IsOpening()))
        return false;
    // Hiding all rows first keeps a row that gets no value in this pass from showing an old one.
    for (const PartInfoRow& row : m_Rows)
        HidePartInfoRow(row);
    // The copy in m_kPart must be renewed before UpdateValues reads price and attractiveness from
    // it.
    UpdateTexts();
    UpdateValues();
    return false;
}

void GuiCabinPartInfo::UpdateTexts()
{
    const GuiCabinPartListEntry* entry = GuiCabinPartList::Exists() ? GUICABINPARTLIST()->m_pSelectedEntry : nullptr;
    // With nothing selected, m_kPart and the caption keep the part taken last.
    if (!entry)
        return;
    m_kPart = entry->m_kPart;
    if (m_bInitialised && m_pCaption)
        m_pCaption->SetText(CabinInfoText(u"cabinpart", m_kPart.name), true);
}

void GuiCabinPartInfo::UpdateValues()
{
    // Stays 1 when the cabin, its owner or the seat count can't be found, so the price of a single
    // part is shown. With 180 seats a part priced 2500 shows 450000.
    int64 multiplier = 1;
    const GameObjectPtr cabin = CabinInfoObject(AirplaneWindowsHost::Get()->GetCabinObjectId());
    if (const GameObjectPtr owner = CabinInfoOwner(cabin))
        if (const int32* seats = FindVariable<int32>(*owner, MAXNUMBOOKEDSEAT))
            multiplier = *seats;
    // The whole airplane's price in 64 bits: a dear part on many seats passes 2^31.
    const int64 price = int64(m_kPart.price) * multiplier;
    SetPriceRow(CabinInfoText(u"global", u"price"),
                Balance::Exists() ? BALANCE()->FormatMoney(price) : ToWString(static_cast<long long>(price)));
    // Rounds to the nearest whole number, halves upwards: 7.4 gives floor(7.9) = 7, and 7.5 gives
    // 8.
    SetAttractivenessRow(CabinInfoText(u"global", u"attractiveness"), std::floor(m_kPart.attractiveness + 0.5f));
}

void GuiCabinPartInfo::SetPriceRow(const WString& label, const WString& value)
{
    SetPartInfoRow(m_Rows, 0, label, value);
}

void GuiCabinPartInfo::SetAttractivenessRow(const WString& label, float number)
{
    if (m_Rows.size() < 2)
        return;
    SetPartInfoRow(m_Rows, 1, label, ToWString(number));
}

void GuiCabinPartInfo::AttachSelectedPart()
{
    const GameObjectPtr cabin = CabinInfoObject(AirplaneWindowsHost::Get()->GetCabinObjectId());
    if (!cabin)
        return;
    // The list has just changed its selection and the timer may not have run since, so the part is
    // copied now; otherwise the previous one would be fitted.
    UpdateTexts();
    GameObjectPtr part;
    Customization::AttachItem(&part, cabin->GetId(), m_kPart.name, m_kPart.folder, Customization::kReplace);
    // An empty result means nothing was attached, so the airplane's values, the selection and the
    // list's marks stay as they are.
    if (!part)
        return;
    // The airplane's equipment satisfaction follows its cabin.
    if (const GameObjectPtr owner = CabinInfoOwner(cabin))
        AirplaneController::UpdateAirplaneValues(owner);
    ObjectAction::SelectObject(part->GetId(), false);
    // Runs after the attachment because the list rereads the cabin's children to decide which rows
    // are marked.
    if (GuiCabinPartList::Exists())
        GUICABINPARTLIST()->MarkAttachedEntries(m_kPart.name);
}
