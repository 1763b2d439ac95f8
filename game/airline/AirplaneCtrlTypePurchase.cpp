// The unattended test's purchase straight from the airplane types, while start-up builds no
// variant catalogue for the computer airlines' purchase to choose from.
#include "game/airline/AirplaneCtrl.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/objects/AppGameObject.h"

namespace
{
// HasVariable is asked first, so GetVariable is reached only for a variable the type has.
// Otherwise the fallback decides: a type without "range" counts as range 0.
template <class T> T ParameterOr(const GameObjectPtr& parameters, const char* name, T fallback)
{
    return parameters->HasVariable<T>(name) ? parameters->GetVariable<T>(name) : fallback;
}

// Both seat bounds are inclusive: with 100 to 200 wanted, 200 seats fit and 201 do not. A maxPrice
// of 0 or less means no price limit.
bool TypeFits(const GameObjectPtr& type, uint32 minRange, uint32 minSeats, uint32 maxSeats, int64 maxPrice)
{
    if (!type || !ParameterOr<bool>(type, "airplane", false))
        return false;
    // Clamped before the cast to uint32 below, where -1 would become 4294967295 and satisfy any
    // minimum.
    const int32 seats = std::max(ParameterOr<int32>(type, "maxnumbookedseat", 0), 0);
    const int64 price = ParameterOr<int32>(type, "price", 0);
    return uint32(seats) >= minSeats && uint32(seats) <= maxSeats && ParameterOr<uint32>(type, "range", 0) >= minRange &&
           (maxPrice <= 0 || price <= maxPrice);
}
} // namespace

// Gathers only names and folders while searching and creates a single object, for the entry drawn.
// Null comes back when no type fits or the creation fails, and nothing is booked then.
GameObjectPtr AirplaneCtrl::RandomPurchaseAirplane(int32 playerNumber, uint32 minRange, uint32 minSeats,
                                                   uint32 maxSeats, float /*minCostIndex*/, float /*maxCostIndex*/,
                                                   int64 maxPrice, bool /*nearest*/)
{
    // The airplane types: the entries flagged airplane in the folders "airplane\<type>".
    DataNameSet folders;
    DATA()->GetFolderNames(folders);
    STDvector<std::pair<WString, WString>> fitting;
    for (const WString& folderName : folders)
    {
        if (folderName.size() < 9 || folderName.compare(0, 9, u"airplane\\") != 0)
            continue;
        const DataFolderName folder(folderName);
        for (uint32 i = 0, count = DATA()->GetEntryCount(folder); i < count; ++i)
        {
            const WString name = DATA()->GetEntryName(folder, i);
            GameObjectPtr type;
            if (!name.empty() && DATA()->GetEntryParameters(type, DataEntryName(name), folder) &&
                TypeFits(type, minRange, minSeats, maxSeats, maxPrice))
                fitting.emplace_back(name, folderName);
        }
    }
    // Has to come before the draw: size() - 1 of an empty list would wrap around and index past
    // its end.
    if (fitting.empty())
        return GameObjectPtr();
    const auto& [name, folder] = fitting[MTRand::Instance()->RandIntMax(static_cast<uint32>(fitting.size() - 1))];
    GameObjectPtr airplane;
    AppGameObject::CreateObject(airplane, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
    if (!airplane)
        return GameObjectPtr();
    if (airplane->HasVariable<int32>(PLAYERNUMBER))
        airplane->GetVariable<int32>(PLAYERNUMBER) = playerNumber;
    AirplaneController::UpdateAirplaneValues(airplane);
    // The booked price is the WORTH of the finished object, read after its values are updated, not
    // the "price" that TypeFits compared. Without WORTH the booking is 0.
    const int32 price = airplane->HasVariable<int32>(WORTH) ? airplane->GetVariable<int32>(WORTH) : 0;
    AppGameObject::MoveToLocation(airplane, "worldmap", u"worldmap");
    // Widened to int64 before the negation, so even the smallest int32 can be negated.
    AirlineHost::Get()->Book(playerNumber, -int64(price), "planepurchase");
    return airplane;
}
