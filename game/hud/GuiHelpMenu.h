#pragma once
// The help window about one animal or plant: up to five tab columns, each a caption and a
// column of label and value rows, filled from the object's values (GuiHelpMenuFill.cpp). The
// selection keeps it current while it is open. Layout "help": tab t (1 to 5) has the caption
// "captiontext_tab<t>" and the one-column vectors "text_tab<t>" and "value_tab<t>".
#include <array>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GameObject;
namespace gui
{
class Button;
class Picture;
class Text;
} // namespace gui

class GuiHelpMenu : public GuiAppContainer, public Singleton<GuiHelpMenu>
{
public:
    static constexpr int32 kTabs = 5;

    struct HelpTab
    {
        STDvector<gui::Text*> m_Labels;
        STDvector<gui::Text*> m_Values;
        int32 m_nUsedRows = 0;
        bool m_bValid = false;
    };

    GuiHelpMenu();
    ~GuiHelpMenu() override;

    bool BuildControls() override;
    void Show() override;

    // The tabs for the object the focus system has selected; closes for one neither animal
    // nor plant.
    void ShowSelected();
    void FillFromObject(GameObject* object);
    // The tabs for a data definition, through a temporary object.
    void ShowForDefinition(const WString& folder, const WString& name);
    void ClearTabs();
    // The next free row of the tab; false when the tab is invalid or full (the row is used up).
    bool AddRow(int32 tab, const WString& label, const WString& value);

    const HelpTab& GetTab(int32 tab) const { return m_Tabs[static_cast<size_t>(tab)]; }
    gui::Text* GetCaption(int32 tab) const { return m_pTabCaptions[static_cast<size_t>(tab)]; }
    gui::Picture* GetTabPicture(const WString& name) const;

private:
    bool BindTabColumns(const WString& valueName, HelpTab& tab, const WString& labelName);
    void FillAnimalHelp(GameObject& object);
    void FillPlantHelp(GameObject& object);
    void FillEnvironment(GameObject& object);
    // Shows the named tab pictures and hides the others.
    void ShowTabPictures(std::initializer_list<const char16_t*> shown);
    void SetCaption(int32 tab, const char16_t* key, bool show);

    gui::Button* m_pButtonExit = nullptr;
    std::array<HelpTab, kTabs> m_Tabs;
    std::array<gui::Text*, kTabs> m_pTabCaptions{};
    // In the order the layout is searched: "general", "fodder", "motion", "socialbehaviour",
    // "environment", "plant_general", "condition", "offer".
    std::array<gui::Picture*, 8> m_pTabPictures{};
};

GuiHelpMenu* GUIHELPMENU();
