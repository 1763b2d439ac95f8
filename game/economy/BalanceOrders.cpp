// The settlement of an order that ends: the prize or the penalty on the airline that signed
// it, the VIP order's result to its quest, and the message to the local player.
#include <algorithm>
#include <cstdint>

#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/Order.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"

namespace
{
// "start - target" in the airports' display names.
WString OrderRouteText(const Order& order)
{
    LanguageImpl* language = LANGUAGE();
    const WString folder = language->GetFolderName();
    language->SetFolder(u"port");
    WString text = language->GetEntry(ToWide(order.startport)).textual;
    text += u" - ";
    text += language->GetEntry(ToWide(order.targetport)).textual;
    language->SetFolder(folder);
    return text;
}
} // namespace

void Balance::SettleOrder(Order order, int32 code, FlightEntry_t* entry)
{
    if (order.bookedplayer < 0)
        return;
    const bool fulfilled = code == kOrderFulfilled;
    const int64 amount = fulfilled ? int64(order.prize) : -int64(order.penalty);
    Book(order.bookedplayer, amount, fulfilled ? Account::ContractIncome : Account::ContractPenalty);
    if (entry)
        entry->m_iOrderRevenue = static_cast<int32>(std::clamp<int64>(amount, INT32_MIN, INT32_MAX));
    EconomyHost* host = EconomyHost::Get();
    if (order.isviporder)
        host->SendVIPOrderInProgress(fulfilled, order.ordernumber);
    if (order.bookedplayer != host->GetCurrentUserPlayerNumber())
        return;
    const char16_t* label = fulfilled ? u"ordersuccess" : code == kOrderDelayed ? u"orderfaileddelay" : u"orderfailed";
    host->AddMessageWithParameters(label, u"reporter", entry ? entry->m_uPlaneInstanceId : 0,
                                   {OrderRouteText(order), FormatMoney(fulfilled ? order.prize : order.penalty)});
}
