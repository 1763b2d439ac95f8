#include "game/app/GameAirplaneWindowsHost.h"

#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/app/StateCabinEditor.h"

namespace
{
class GameAirplaneWindowsHost : public AirplaneWindowsHost
{
public:
    void OnAirplaneSelected(uint32 airplaneId) override { StateCabinEditor::ShowListedAirplane(airplaneId); }
};
} // namespace

AirplaneWindowsHost* GetGameAirplaneWindowsHost()
{
    static GameAirplaneWindowsHost s_host;
    return &s_host;
}
