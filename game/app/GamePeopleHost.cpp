#include "game/app/GamePeopleHost.h"

#include "game/app/StateCabinViewer.h"
#include "game/people/PeopleHost.h"

namespace
{
class GamePeopleHost : public PeopleHost
{
public:
    void SeatPassenger(const GameObjectPtr& passenger) override { StateCabinViewer::SeatInShownViewer(passenger); }
};
} // namespace

PeopleHost* GetGamePeopleHost()
{
    static GamePeopleHost s_host;
    return &s_host;
}
