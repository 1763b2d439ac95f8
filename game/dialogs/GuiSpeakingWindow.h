#pragma once
// What the dialog text window and the quest info window share: they open at once, above the
// command panel and the avatar creation, move in from their place and out below the view, and
// close at once.
#include "game/frontend/GuiAppContainer.h"

class GuiSpeakingWindow : public GuiAppContainer
{
public:
    using GuiAppContainer::GuiAppContainer;

    void Open() override;
    // The moves in and out; Open and CloseAtOnce finish them at once.
    void CreateMoveControllers() override;

protected:
    // The container closes and at once counts as closed.
    void CloseAtOnce();
};
