#pragma once
// The in-game shop: the window in which the current user's avatar buys items from a shop
// object's stock. Until its layout "shopping" is built nothing fills; the grid of item
// buttons, its selection and the purchase come with the shop's own issue, so until then a
// fill only counts itself.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiShop : public Singleton<GuiShop>
{
public:
    // Fills the items anew when the shop is built and neither closing nor closed: the
    // offer follows a change of what the customer may buy (a higher QUESTLEVEL).
    void RefillItems();
    void FillItems();

    bool m_bBuilt = false;
    bool m_bClosing = false;
    bool m_bClosed = false;
    uint32 m_uFillCount = 0;
};

GuiShop* GUISHOP();
