#pragma once
// The deposit window: one line with the player's current deposit, slid in from above with the
// other windows of the location. The text is made when the window is built and each time it
// is shown; it does not follow the deposit while the window stays open. Layout "deposit".
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Text;
}

class GuiDeposit : public GuiAppContainer, public Singleton<GuiDeposit>
{
public:
    GuiDeposit();

    bool BuildControls() override;
    void Show() override;
    // The entry "money" of the language folder "deposit" with player 0's deposit in plain
    // digits for its "#".
    void UpdateText();

    gui::Text* GetTextControl() const { return m_pText; }

private:
    gui::Text* m_pText = nullptr;
};

GuiDeposit* GUIDEPOSIT();
