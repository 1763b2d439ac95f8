/*
 * Makes one record per build category, holding its plain and selected buttons and the folder it
 * stands for. A click arrives with the record's index and either closes the build menu, when it
 * already shows that folder, or switches it to that folder in build mode. The buttons' look is not
 * stored: UpdateSelection derives it from the build menu's state, so it has to run after each
 * change to that menu.
 */
#include "game/hud/GuiFrontMenuBuildoptions.h"

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/utils/Callback.h"
#include "base/utils/FolderRegistry.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/hud/HudHost.h"
#include "game/hud/HudWindows.h"

namespace
{
// The bar's buttons and the folder aliases they open; decoration names its folder itself.
const struct
{
    const char16_t* name;
    const char16_t* alias;
} kBuildCategoryButtons[] = {{u"decoration", nullptr},
                             {u"device", u"animaldevice"},
                             {u"plant", u"plant"},
                             {u"service", u"service"},
                             {u"terraform", u"terraform"}};

// A menu still sliding in counts as showing, so a second click during the opening closes it again.
bool IsBuildMenuShowing(const WString& folder)
{
    GuiBuildoptions* menu = GUIBUILDOPTIONS();
    return (menu->IsOpen() || menu->IsOpening()) && menu->GetCategoryName() == folder;
}
} // namespace

GuiFrontMenuBuildoptions* GUIFRONTMENUBUILDOPTIONS()
{
    return GuiFrontMenuBuildoptions::Instance();
}

GuiFrontMenuBuildoptions::GuiFrontMenuBuildoptions()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"frontmenu_buildoptions")
{
    // Slides in from the right.
    m_afStartPos[0] = 1.5f;
    m_afStartPos[1] = 0.0f;
}

bool GuiFrontMenuBuildoptions::BuildControls()
{
    // Succeeds even when the layout lacks buttons; their records then stay without controls.
    if (!m_bCreated)
        CreateButtons();
    return true;
}

void GuiFrontMenuBuildoptions::CreateButtons()
{
    m_bCreated = true;
    m_records.clear();
    using Click = BoundClick<GuiFrontMenuBuildoptions, std::size_t>;
    for (const auto& row : kBuildCategoryButtons)
    {
        Record record;
        record.name = row.name;
        record.folder = row.alias ? FolderRegistry::GetFolder(row.alias) : WString(row.name);
        // Taken before the push, so it equals the position this record will get. The callbacks
        // bind the index and not an address, because the vector may move its records as it grows.
        const std::size_t index = m_records.size();
        const Click::Member click = &GuiFrontMenuBuildoptions::OnCategoryButton;
        // The selected form is looked up only when the plain one was found.
        if (InitHudButton(this, record.name, record.button, NewCallback<Click>(this, click, index)) &&
            InitHudButton(this, record.name + u"_selected", record.selectedButton, NewCallback<Click>(this, click, index)))
            record.selectedButton->SetVisible(false);
        // Pushed even without buttons, so a gap in the layout doesn't shift the indexes of later
        // records.
        m_records.push_back(record);
    }
}

void GuiFrontMenuBuildoptions::UpdateSelection()
{
    for (const Record& record : m_records)
    {
        // A record whose buttons the layout lacks has nothing to show or hide.
        if (!record.button)
            continue;
        const bool selected = IsBuildMenuShowing(record.folder);
        // A record without a selected form keeps its plain button visible, so the category can
        // still be clicked to close the menu.
        record.button->SetVisible(!selected || !record.selectedButton);
        if (record.selectedButton)
            record.selectedButton->SetVisible(selected);
    }
}

void GuiFrontMenuBuildoptions::OnCategoryButton(std::size_t index)
{
    if (index >= m_records.size() || !m_records[index].button)
        return;
    const Record& record = m_records[index];
    HudHost::Get()->LeaveTradeShopMode();
    if (GuiAppContainer* achievements = FindHudWindow("GuiAchievementMenu"); IsHudWindowUp(achievements))
        achievements->Close();
    GuiBuildoptions* menu = GUIBUILDOPTIONS();
    // With the "plant" folder showing, a click on "plant" closes the menu, while a click on
    // "service" skips this branch and changes the category without closing first.
    if (IsBuildMenuShowing(record.folder))
    {
        menu->Close();
        UpdateSelection();
        return;
    }
    menu->SetMode(GuiBuildoptions::kBuild, true);
    menu->OpenCategory(record.folder, true, true);
    if (gui::Manager::Exists())
        GUIMANAGER()->BringToFront(this);
    UpdateSelection();
}
