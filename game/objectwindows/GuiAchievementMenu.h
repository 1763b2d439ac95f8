#pragma once
// The front menu's inventory entry: a window of no controls of its own that opens the build
// menu in its inventory mode on the avatar's items, and closes it again with the article
// window. It shares the layout "inventory" with the inventory window and hides all it loads.
// It belongs to the front menu's group of windows of which one is open at a time.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

class GuiAchievementMenu : public GuiAppContainer, public Singleton<GuiAchievementMenu>
{
public:
    GuiAchievementMenu();
    ~GuiAchievementMenu() override;

    bool BuildControls() override;
    void Open() override;
    void Close() override;
    // Opened and closed at once: the window itself shows nothing.
    void CreateMoveControllers() override {}

    bool IsActive() const { return m_bActive; }

private:
    bool m_bActive = false;
};

GuiAchievementMenu* GUIACHIEVEMENTMENU();
