/*
 * Makes a row over to an object, nulling its entries so no stale pointer survives.
 */
#include "game/actors/ActorKeptVariables.h"

namespace actorkept
{
void Claim(Row& row, const GameObject& object, uint64 stamp)
{
    row = Row{&object, stamp, {}};
}
} // namespace actorkept
