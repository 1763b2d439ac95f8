/*
 * Matches an evaluated VIP order with the objective that waits for it, then opens the follow-up
 * quest and the outcome box. The event is an object of the same class: Check takes the order id
 * and the outcome from it, while the VIP's name comes from the waiting objective. GetText uses the
 * same id to look up the airports.
 */
#include "game/objectives/VIPOrderInProgress.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/airline/Order.h"
#include "game/airline/OrderManager.h"
#include "game/objectives/ObjectivesHost.h"

VIPOrderInProgress::VIPOrderInProgress() : Objective(kObjVIPOrderInProgress) {}

bool VIPOrderInProgress::Check(const Objective& event)
{
    const auto* order = dynamic_cast<const VIPOrderInProgress*>(&event);
    if (!order || order->m_iOrderId != m_iOrderId)
        return false;
    // A second evaluation of the same order must not open a second follow-up quest and box.
    if (m_bFullfilled)
        return false;
    // For a VIP named vip1 and a successful order the box uses captionordervip1succeeded and
    // textordervip1succeeded, and the quest is vip1_success.
    const WString suffix = ToWide(m_sVIPName) + (order->m_bSucceeded ? u"succeeded" : u"failed");
    const WString questName = ToWide(m_sVIPName) + (order->m_bSucceeded ? u"_success" : u"_failure");
    m_bFullfilled = true;
    ObjectivesHost::Get()->CreateQuestForActiveUser(WString(), questName);
    GUIMANAGER()->ShowMessageBox(u"captionorder" + suffix, u"textorder" + suffix, 11, 0, 11);
    return false;
}

WString VIPOrderInProgress::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"vip");
    const WString vip = language->GetEntry(ToWide(m_sVIPName)).textual;
    WString start, target;
    Order order;
    // If the lookup fails, both airport names stay empty and the text is still built.
    if (ORDERMANAGER()->GetOrder(ObjectivesHost::Get()->GetCurrentUserPlayerNumber(), order, m_iOrderId))
    {
        language->SetFolder(u"port");
        start = language->GetEntry(ToWide(order.startport)).textual;
        target = language->GetEntry(ToWide(order.targetport)).textual;
    }
    // The selected folder is shared by the lookups, so the objective's own comes last, just before
    // its label is read.
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, vip, start, target);
}

bool VIPOrderInProgress::LoadParameters(XMLFile& reader)
{
    reader.Read("name", &m_sVIPName, true);
    return true;
}

bool VIPOrderInProgress::SaveParameters(XMLFile& writer) const
{
    if (XML::Write<int64>("orderid", writer, m_iOrderId))
        return true;
    ErrorAt(u"VelmoraObjectives", __LINE__)->Console(u"Could not save 'orderid' ");
    return false;
}
