#pragma once
// The label window the world map shows beside the selected airport or airplane. So far
// the part the game's frame needs: its target, resolved from the selection (an airplane
// itself, another object through its first link when that is an airport), and the white
// line from the target to the window's anchor. Its texts and timed refresh come with the
// window's own work.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

class NiCamera;
namespace gui
{
class Picture;
} // namespace gui

class GuiAirportPieMenu : public GuiAppContainer, public Singleton<GuiAirportPieMenu>
{
public:
    GuiAirportPieMenu();

    bool BuildControls() override;
    // Opens only for a target.
    void Show() override;
    void Hide() override;
    void CreateMoveControllers() override {}

    void ResolveTarget();
    // The resolved target exists and is an airplane or an airport.
    bool HasTarget();
    // While the window is opening or open with a target: the line to the target, or to
    // the first linked object of an airport that has no graphic of its own.
    void DrawConnector(NiCamera* camera);

    uint32 m_uTargetId = 0;
    gui::Picture* m_pLineAnchor = nullptr;
};

GuiAirportPieMenu* GUIAIRPORTPIEMENU();
