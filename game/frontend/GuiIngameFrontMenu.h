#pragma once
// The bar that stays on screen during a game. So far its money display: the deposit of the
// active player, refreshed after the start of a game and on a change of the active player.
// A new message blinks its news button. Calendar, news line, portraits, buttons and speed
// toggles come with the bar's layout.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GuiIngameFrontMenu : public GuiAppContainer, public Singleton<GuiIngameFrontMenu>
{
public:
    GuiIngameFrontMenu();

    // The layout "frontmenu" is the front menu bar's too: what is not the bar's own is hidden.
    bool BuildControls() override;
    // Whether a control of that name is this bar's, not the front menu's.
    static bool IsOwnControl(const WString& name);
    void OnActivePlayerChanged() override;
    // Shows the active player's deposit: the current player, or player 0 when the current
    // number is no player of the game.
    void UpdateMoney();
    // Blinks the news button while the bar is shown; the bar's layout brings the button,
    // until then only the count goes up.
    void HighlightNewsButton();

    // What the money display shows, and for which player.
    int64 m_iShownDeposit = 0;
    int32 m_iShownPlayer = 0;
    uint32 m_uMoneyUpdates = 0;
    uint32 m_uNewsHighlights = 0;
};

GuiIngameFrontMenu* GUIINGAMEFRONTMENU();
