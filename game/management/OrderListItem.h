#pragma once
// One charter order as the order list, its rows and the order info window pass it between
// them by value: its airports, number, passengers and who signed it, with the marks the
// signed tab adds from the player's plan. Two items are the same order when their numbers
// are; an item of number 0 names none.
#include "base/utils/Types.h"

struct OrderListItem
{
    String startport;
    String targetport;
    int64 ordernumber = 0;
    uint16 minpassenger = 0;
    // -1 for an order of the market.
    int32 player = -1;
    // Its planned flight cannot reach the target in time.
    bool late = false;
    // It has a flight in the player's plan.
    bool scheduled = false;
    bool viporder = false;

    bool IsEmpty() const { return ordernumber == 0; }
    bool operator==(const OrderListItem& other) const { return ordernumber == other.ordernumber; }
};
