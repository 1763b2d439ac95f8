#pragma once
// The front menu's inventory bar: one button per item category, each opening the inventory
// window on its category (a second click closes it) and enabled only in the application states
// its "activestates_<name>" list in the data object menucontrollers\frontmenu_inventory names.
// The location states show and hide the bar; the game updates the buttons on every state change.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
} // namespace gui

class GuiFrontMenuInventory : public GuiAppContainer, public Singleton<GuiFrontMenuInventory>
{
public:
    struct Entry
    {
        STDvector<String> states;
        bool enabled = false;
        // Null when the layout lacks the button.
        gui::Button* button = nullptr;
        WString name;
        uint32 category = 0;
    };

    GuiFrontMenuInventory();

    // Makes the records once; a missing button is reported and its record stays without one.
    bool BuildControls() override;
    // Enables exactly the buttons whose entry lists the application's current state.
    void UpdateButtons();
    // The same for a named state, as the state change passes it.
    void UpdateButtonsFor(const String& state);
    void OnCategoryButton(uint32 category);
    // The bar before every other window of the GUI manager, when it is one of them: the item
    // windows that open beside it keep it reachable.
    static void BringBarToFront();

    STDvector<Entry> m_entries;

private:
    void CreateButtons();
    bool m_bCreated = false;
};

GuiFrontMenuInventory* GUIFRONTMENUINVENTORY();
