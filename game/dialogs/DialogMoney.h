#pragma once
// The money arithmetic of the selling entries: amounts are 64-bit, shares and discounts count
// within 0 to 1 (a NaN as 0), so that no offer turns negative or passes what it rests on.
#include "base/utils/Types.h"

namespace DialogMoney
{
// The share within 0 to 1; NaN counts as 0.
double Share(double share);
// The amount less the discount's share, rounded up.
int64 Discounted(int64 amount, float discount);
// The amount times the factor, rounded toward zero; 0 for a product out of range.
int64 Times(int64 amount, double factor);
// The interest on the amount at the rate, rounded as the balance charges it.
int64 Interest(int64 amount, double rate);
} // namespace DialogMoney
