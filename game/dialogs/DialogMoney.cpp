/*
 * Computes prices, shares and interest through floating point and turns the results back into
 * 64-bit amounts, giving 0 where a result does not fit.
 */
#include "game/dialogs/DialogMoney.h"

#include <algorithm>
#include <cmath>

namespace DialogMoney
{
double Share(double share)
{
    // NaN is tested first because clamp would pass it through.
    return std::isnan(share) ? 0.0 : std::clamp(share, 0.0, 1.0);
}

int64 Discounted(int64 amount, float discount)
{
    // Amount 99 at discount 0.25 leaves 74.25, which becomes 75.
    const double rest = std::ceil((1.0 - Share(discount)) * double(amount));
    // The bound lies just below the int64 maximum; converting a larger double would be undefined.
    return std::isfinite(rest) && std::fabs(rest) < 9.2e18 ? int64(rest) : 0;
}

int64 Times(int64 amount, double factor)
{
    const double product = std::trunc(double(amount) * factor);
    return std::isfinite(product) && std::fabs(product) < 9.2e18 ? int64(product) : 0;
}

int64 Interest(int64 amount, double rate)
{
    // In single precision, as the day's interest is charged.
    const float interest = static_cast<float>(double(amount) * rate);
    // Single precision loses digits in large amounts: 16777217 at rate 1 gives 16777216.
    return std::isfinite(interest) && std::fabs(interest) < 9.2e18f ? static_cast<int64>(interest) : 0;
}
} // namespace DialogMoney
