#pragma once
// The front menu's build options bar: one button per build category, each opening the build
// menu in build mode on its folder (its "_selected" form shows while that folder is open) and
// closing it when clicked again. The location states show and hide the bar; the build menu
// asks it to follow whenever it hides.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
} // namespace gui

class GuiFrontMenuBuildoptions : public GuiAppContainer, public Singleton<GuiFrontMenuBuildoptions>
{
public:
    struct Record
    {
        // Both null when the layout lacks the plain button; the selected one may be missing alone.
        gui::Button* button = nullptr;
        gui::Button* selectedButton = nullptr;
        WString name;
        WString folder;
    };

    GuiFrontMenuBuildoptions();

    bool BuildControls() override;
    // Each record shows its "_selected" form exactly while the build menu shows its folder.
    void UpdateSelection();
    void OnCategoryButton(std::size_t record);

    STDvector<Record> m_records;

private:
    void CreateButtons();
    bool m_bCreated = false;
};

GuiFrontMenuBuildoptions* GUIFRONTMENUBUILDOPTIONS();
