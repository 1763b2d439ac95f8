/*
 * Works out until when a signed order can still be flown, and writes and reads one order as tags
 * inside the tag the caller has entered. Both time checks count in AI ticks, converted from game
 * minutes through the calendar, and start from the order's bookingtime. Saving stops at the first
 * failed write, while loading goes on past a missing tag and reports it at the end. The two sides
 * share tag names and the layout of the passenger list, so they have to change together.
 */
#include "game/airline/Order.h"

#include <string>

#include "base/ai/CalendarLogic.h"
#include "base/utils/XMLFile.h"

namespace
{
constexpr int64 kMinutesPerDay = 1440;
constexpr int64 kDeadlineMargin = 30;
}

// The extra day is the signing day itself, because bookingtime is its start. A timeframe of 0 ends
// with that day, and a timeframe of 2 ends 3 * 1440 = 4320 game minutes after bookingtime.
int64 Order::GetDeadline() const
{
    return bookingtime + (int64(timeframe) + 1) * kMinutesPerDay * CALENDARLOGIC()->GetTicksPerMinute();
}

// The limit itself still counts: with a timeframe of 2, a departure 4290 minutes after bookingtime
// is accepted and any later tick is not. A negative player or booking time means there is no
// contract to meet.
bool Order::IsWithinDeadline(int64 ticks) const
{
    if (bookedplayer < 0 || bookingtime < 0)
        return false;
    return ticks <= GetDeadline() - kDeadlineMargin * CALENDARLOGIC()->GetTicksPerMinute();
}

bool SaveOrder(XMLFile& file, const Order& order)
{
    bool ok = XML::Write<int64>("ordernumber", file, order.ordernumber) &&
              XML::Write<String>("ordertype", file, order.ordertype) &&
              XML::Write<String>("startport", file, order.startport) &&
              XML::Write<String>("targetport", file, order.targetport) &&
              XML::Write<int64>("bookingtime", file, order.bookingtime) &&
              XML::Write<int32>("bookedplayer", file, order.bookedplayer) &&
              XML::Write<int32>("prize", file, order.prize) &&
              XML::Write<int32>("penalty", file, order.penalty) &&
              XML::Write<uint16>("timeframe", file, order.timeframe) &&
              XML::Write<uint16>("minpassenger", file, order.minpassenger) &&
              XML::Write<bool>("samecontinent", file, order.samecontinent) &&
              XML::Write<bool>("lastminute", file, order.lastminute) && file.EnterTag("passengerlist") &&
              XML::Write<uint32, XML::TAG_UINT>("size", file, uint32(order.passengerlist.size()));
    // An empty list is saved as its size alone, without a "vector" tag, and LoadPassengerList
    // accepts exactly that.
    if (ok && !order.passengerlist.empty())
    {
        ok = file.EnterTag("vector");
        for (std::size_t i = 0; ok && i < order.passengerlist.size(); ++i)
            ok = XML::Write<String>(std::to_string(i).c_str(), file, order.passengerlist[i]);
        ok = file.LeaveTag() && ok;
    }
    return ok && file.LeaveTag() && XML::Write<bool>("isviporder", file, order.isviporder);
}

namespace
{
// The names are taken only when every one of them is there; a size larger than the names
// present stops at the first missing one.
bool LoadPassengerList(XMLFile& file, STDvector<String>& out)
{
    if (!file.EnterTag("passengerlist", true))
        return false;
    uint32 size = 0;
    bool whole = file.Read<uint32, XML::TAG_UINT>("size", &size, true);
    // A stored size of 0 is a valid list and empties the old one. A larger size without a "vector"
    // tag counts as damaged and leaves the list as it was.
    if (whole && size == 0)
        out.clear();
    else if (whole && file.EnterTag("vector", true))
    {
        STDvector<String> names;
        for (uint32 i = 0; whole && i < size; ++i)
        {
            String name;
            whole = file.Read<String>(std::to_string(i).c_str(), &name, true);
            names.push_back(std::move(name));
        }
        if (whole)
            out = std::move(names);
        file.LeaveTag();
    }
    else
        whole = false;
    file.LeaveTag();
    return whole;
}
} // namespace

bool LoadOrder(XMLFile& file, Order& order)
{
    // Not part of the saved layout, so it is reset here instead of keeping a value from the
    // order's earlier use.
    order.maxdelaytime = 0;
    bool whole = file.Read("ordernumber", &order.ordernumber, true);
    // The read stands in front of whole on purpose: the other way round, one missing tag would
    // short-circuit all the reads after it.
    whole = file.Read("ordertype", &order.ordertype, true) && whole;
    whole = file.Read("startport", &order.startport, true) && whole;
    whole = file.Read("targetport", &order.targetport, true) && whole;
    whole = file.Read("bookingtime", &order.bookingtime, true) && whole;
    whole = file.Read("bookedplayer", &order.bookedplayer, true) && whole;
    whole = file.Read("prize", &order.prize, true) && whole;
    whole = file.Read("penalty", &order.penalty, true) && whole;
    whole = file.Read("timeframe", &order.timeframe, true) && whole;
    whole = file.Read("minpassenger", &order.minpassenger, true) && whole;
    whole = file.Read("samecontinent", &order.samecontinent, true) && whole;
    whole = file.Read("lastminute", &order.lastminute, true) && whole;
    whole = LoadPassengerList(file, order.passengerlist) && whole;
    whole = file.Read("isviporder", &order.isviporder, true) && whole;
    return whole;
}
