#pragma once
// The statistics window (layout "statistic"): a window of the game that is never loaded, the
// airline's statistics being the balance window's, which shares the layout's name. The frame
// closes it with every window and the front menu's "parkrating" toggle opens and closes it;
// neither shows or hides anything, and no control of the layout ever becomes its own.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

class GuiStatistics : public GuiAppContainer, public Singleton<GuiStatistics>
{
public:
    GuiStatistics();

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
};

GuiStatistics* GUISTATISTICS();
