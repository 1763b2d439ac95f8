#pragma once
// The trade shop: a small bar of category buttons ("animal", "staff") with which the player
// opens the market. A category opens the build menu in its buy mode on that category, with the
// article window beside it, each placed on a marker of this layout, and hides the radar map;
// the same category again closes them and brings the radar map back. Another category while
// the market is open only switches the build menu's category. game/hud reaches the shop's
// state and LeaveMarket through HudHost, the window frame's reset through FrontendHost.
#include <memory>
#include <vector>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Picture;
} // namespace gui

class GuiTradeShop : public GuiAppContainer, public Singleton<GuiTradeShop>
{
public:
    // One category: its plain button shows it off, its "_selected" button on; exactly one of
    // the two is visible.
    class GuiTradeShopButton
    {
    public:
        GuiTradeShopButton(const WString& category, GuiTradeShop* owner, gui::Button* off, gui::Button* on)
            : m_sCategory(category), m_pOwner(owner), m_pButton(off), m_pSelectedButton(on)
        {
        }
        void OnClicked();

        WString m_sCategory;
        GuiTradeShop* m_pOwner;
        gui::Button* m_pButton;
        gui::Button* m_pSelectedButton;
    };

    GuiTradeShop();
    ~GuiTradeShop() override;

    bool BuildControls() override;
    GuiTradeShopButton* CreateButton(gui::Container* window, const WString& category);
    // Toggles that category; an empty category turns every button off and leaves the market.
    void OnCategoryClicked(const WString& category);
    void SetMarketOpen(bool open, bool categoryChanged);
    // The categories off; an open market closed with its two windows, the radar map back.
    void LeaveMarket();

    bool IsMarketOpen() const { return m_bMarketOpen; }
    // The frame's reset clears the flag itself once it has closed the market's windows.
    void SetMarketOpenFlag(bool open) { m_bMarketOpen = open; }
    const WString& GetCurrentCategory() const { return m_sCurrentCategory; }
    const std::vector<std::unique_ptr<GuiTradeShopButton>>& GetButtons() const { return m_buttons; }

    gui::Picture* m_pBuildoptionsPlace = nullptr;
    gui::Picture* m_pObjectInfoPlace = nullptr;

private:
    std::vector<std::unique_ptr<GuiTradeShopButton>> m_buttons;
    bool m_bMarketOpen = false;
    WString m_sCurrentCategory;
};

GuiTradeShop* GUITRADESHOP();
