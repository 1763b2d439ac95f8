/*
 * Makes a button for each inventory category and enables it only in the location states that the
 * configuration lists for it. CreateButtons reads these lists once and UpdateButtonsFor compares
 * them with a state, so UpdateButtons has to be called again when the state changes. A click
 * toggles the inventory window on the button's category.
 */
#include "game/hud/GuiFrontMenuInventory.h"

#include <algorithm>

#include "base/gameobject/Config.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiInventory.h"
#include "game/hud/HudWindows.h"

namespace
{
// The bar's order; the treasure button is made but not shown.
constexpr uint32 kInventoryBarCategories[] = {3, 4, 1, 2, 6, 5};
constexpr uint32 kHiddenInventoryCategory = 5;
using InventoryCategoryClick = BoundClick<GuiFrontMenuInventory, uint32>;
} // namespace

GuiFrontMenuInventory* GUIFRONTMENUINVENTORY()
{
    return GuiFrontMenuInventory::Instance();
}

GuiFrontMenuInventory::GuiFrontMenuInventory()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"frontmenu_inventory")
{
    m_afStartPos[0] = 1.5f;
    m_afStartPos[1] = 0.0f;
}

bool GuiFrontMenuInventory::BuildControls()
{
    if (!m_bCreated)
        CreateButtons();
    return true;
}

void GuiFrontMenuInventory::CreateButtons()
{
    m_bCreated = true;
    m_entries.clear();
    // Without this configuration each list stays empty, which leaves the buttons disabled in every
    // state.
    const bool hasStates = Config::Exists(u"frontmenu_inventory", u"menucontrollers");
    for (const uint32 category : kInventoryBarCategories)
    {
        Entry entry;
        entry.category = category;
        entry.name = GetItemCategoryName(category);
        InitHudButton(this, entry.name, entry.button,
                      NewCallback<InventoryCategoryClick>(this, &GuiFrontMenuInventory::OnCategoryButton, category));
        if (entry.button && hasStates)
        {
            Config states(u"frontmenu_inventory", u"menucontrollers");
            // The category name serves both as the control's name and as the end of this key, so
            // the layout and the configuration have to agree on it.
            const String key = "activestates_" + ToNarrow(entry.name);
            if (const STDvector<String>* list = states.FindValue<STDvector<String>>(key.c_str()))
                entry.states = *list;
            else
                ErrorAt(u"GuiFrontMenuInventory", __LINE__)
                    ->ConsoleFormat(u"GuiFrontMenuInventoryButton: No active states for button # found", entry.name);
        }
        // The hidden button still gets its entry and takes part in the enabling below.
        if (entry.button && category == kHiddenInventoryCategory)
            entry.button->SetVisible(false);
        m_entries.push_back(entry);
    }
    UpdateButtons();
}

void GuiFrontMenuInventory::UpdateButtons()
{
    UpdateButtonsFor(CurrentHudState());
}

void GuiFrontMenuInventory::UpdateButtonsFor(const String& state)
{
    for (Entry& entry : m_entries)
    {
        // The state must equal a listed name exactly; an empty list never matches. The result is
        // stored even for an entry without a button.
        entry.enabled = std::find(entry.states.begin(), entry.states.end(), state) != entry.states.end();
        if (entry.button)
            entry.button->SetEnabled(entry.enabled);
    }
}

void GuiFrontMenuInventory::OnCategoryButton(uint32 category)
{
    GuiInventory* inventory = GUIINVENTORY();
    // Only a click on the category already showing closes the window. With category 3 up, a click
    // on 4 switches the window to 4 and leaves it open.
    if (IsHudWindowUp(inventory) && inventory->GetCategory() == category)
        inventory->Close();
    else
        inventory->OpenCategory(category);
    if (gui::Manager::Exists())
        GUIMANAGER()->BringToFront(this);
}

void GuiFrontMenuInventory::BringBarToFront()
{
    // The order of the tests matters: neither singleton is asked for its instance before its
    // Exists() has held, and the bar is raised only while it is a child of the manager.
    if (Exists() && gui::Manager::Exists() && GUIMANAGER()->HasChild(Instance()))
        GUIMANAGER()->BringToFront(Instance());
}
