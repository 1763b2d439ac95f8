#pragma once
// The front menu bar of a location: the satisfaction bars of the animals, plants and
// visitors with their percentages, the park level and the progress towards the next one,
// toggles that open the list windows and button pairs for the achievement menu and the
// statistics. It also keeps the group of windows of which only one shows: list windows,
// status pages and editors join it from their builds, and the one shown closes the others.
// Its layout "frontmenu" is the in-game menu bar's too: each hides the other's controls.
// The windows it opens lie above game/hud and are reached by class name.
#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Component;
class LifeBar;
class Radiobutton;
class Text;
} // namespace gui

class GuiFrontMenu : public GuiAppContainer, public Singleton<GuiFrontMenu>
{
public:
    static constexpr const char* kUpdateHandler = "GuiFrontMenu::UpdateBarValues";

    GuiFrontMenu();
    ~GuiFrontMenu() override;

    bool BuildControls() override;
    // A null window is ignored, a member joins once.
    void RegisterExclusiveWindow(GuiAppContainer* window);
    // A member going away leaves the group.
    void UnregisterExclusiveWindow(GuiAppContainer* window);
    // When the window is a member and opening or open, every other member closes.
    void HideOtherExclusiveWindows(GuiAppContainer* window);
    // The bars from the park's statistic, while the bar is up.
    void UpdateBarValues();

    void OnListButton(gui::Component* sender);
    void OnInventoryButton();
    void OnParkRatingButton();
    // The inventory button's look: its selected form while the achievement menu is up. The
    // menu sets it back when it closes by any other way than this button.
    void ShowInventoryOpen(bool open);

    const STDvector<GuiAppContainer*>& GetExclusiveWindows() const { return m_ExclusiveWindows; }

    gui::RadiobuttonGroup m_ListButtons;
    gui::Radiobutton* m_pAnimalListButton = nullptr;
    gui::Radiobutton* m_pFacilityListButton = nullptr;
    gui::Radiobutton* m_pObjectiveListButton = nullptr;
    gui::Radiobutton* m_pPlantListButton = nullptr;
    gui::Radiobutton* m_pStaffListButton = nullptr;
    gui::Radiobutton* m_pVisitorListButton = nullptr;
    gui::Button* m_pInventoryButton = nullptr;
    gui::Button* m_pInventorySelectedButton = nullptr;
    gui::Button* m_pParkRatingButton = nullptr;
    gui::Button* m_pParkRatingSelectedButton = nullptr;
    gui::LifeBar* m_pAnimalBar = nullptr;
    gui::LifeBar* m_pLevelProgressBar = nullptr;
    gui::LifeBar* m_pLevelBar = nullptr;
    gui::LifeBar* m_pPlantBar = nullptr;
    gui::LifeBar* m_pVisitorBar = nullptr;
    gui::Text* m_pAnimalValueText = nullptr;
    gui::Text* m_pPlantValueText = nullptr;
    gui::Text* m_pVisitorValueText = nullptr;

private:
    bool OnUpdateEvent(const EventData& event);
    bool BuildToggles();
    bool BuildLifeBars();

    STDvector<GuiAppContainer*> m_ExclusiveWindows;
    bool m_bUpdateRegistered = false;
};

GuiFrontMenu* GUIFRONTMENU();
