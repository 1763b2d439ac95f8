#pragma once
// The command window of the object selected in a location scene. So far the part the
// game's frame needs: the target it belongs to and the white line, drawn in the scene each
// frame, from that object to the window's anchor. Its items, bars and fee buttons come
// with the window's own work.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

class NiCamera;
namespace gui
{
class Picture;
} // namespace gui

class GuiPieMenu : public GuiAppContainer, public Singleton<GuiPieMenu>
{
public:
    GuiPieMenu();

    bool BuildControls() override;
    // Takes the selection as its target, then opens.
    void Show() override;
    void Hide() override;
    void CreateMoveControllers() override {}

    // The selected object becomes the target (0 for none).
    void SelectTarget();
    // While the built window is opening or open with a target: the line from the target to the
    // top middle of "lineanchor", or to the window's corner without one.
    void DrawConnector(NiCamera* camera);

    uint32 m_uTargetId = 0;
    gui::Picture* m_pLineAnchor = nullptr;
};

GuiPieMenu* GUIPIEMENU();

// The window's hidden "lineanchor" picture (made and reported when the layout lacks it).
gui::Picture* FindLineAnchor(gui::Container& window);
// The point a pie menu's line ends at: the top middle of its anchor picture, else the
// window's top-left corner, in whole pixels.
void PieMenuAnchor(const gui::Container& window, const gui::Picture* anchor, int32& x, int32& y);
