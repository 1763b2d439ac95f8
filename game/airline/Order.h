#pragma once
// One charter contract: passengers to carry from one airport to another within a number of
// game days, for a prize on success and a penalty on failure. The record, its deadline and
// the layout of one order in a save game; the order manager keeps the orders and calls the
// layout, the balance settles them.
#include "base/utils/Types.h"

class XMLFile;

class Order
{
public:
    virtual ~Order() = default;

    // The end of the game day timeframe days after the signing day, in AI ticks.
    int64 GetDeadline() const;
    // A flight departing at ticks counts for the order: signed, and departing no later than
    // half an hour before the deadline.
    bool IsWithinDeadline(int64 ticks) const;

    String startport;
    String targetport;
    // Unique among the game's orders; 0 names no order. The flight entries keep it unsigned.
    int64 ordernumber = 0;
    // "custom" for orders made from given airports.
    String ordertype;
    // The VIP order's passengers.
    STDvector<String> passengerlist;
    // The start tick of the signing day.
    int64 bookingtime = 0;
    // -1 while unsigned.
    int32 bookedplayer = -1;
    int32 prize = 0;
    int32 penalty = 0;
    // Game days after the signing day.
    uint16 timeframe = 0;
    uint16 minpassenger = 0;
    // The delay an order flight may collect, in AI ticks; not saved.
    int32 maxdelaytime = 0;
    bool samecontinent = false;
    bool lastminute = false;
    bool isviporder = false;
};

// One order's tags inside the tag the caller has entered. Reading keeps a field whose tag
// is missing or damaged at what it was, leaves maxdelaytime 0 and answers false; a passenger
// list is taken only whole.
bool SaveOrder(XMLFile& file, const Order& order);
bool LoadOrder(XMLFile& file, Order& order);
