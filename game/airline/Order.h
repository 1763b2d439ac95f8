#pragma once
// One charter contract: passengers to carry from one airport to another. So far the fields
// an order flight takes over; the deadline, the prize and the record's save layout come with
// the order market.
#include "base/utils/Types.h"

class Order
{
public:
    virtual ~Order() = default;

    String startport;
    String targetport;
    // Unique among the game's orders; 0 names no order. The flight entries keep it unsigned.
    int64 ordernumber = 0;
};
