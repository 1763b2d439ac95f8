#pragma once
// The bar that stays on screen during a game: weekday, date and time of the calendar, the
// active player's deposit, the newest news line and the portrait of the active player's
// boss; buttons that open and close the news list, inventory, quest list and location list
// and open the balance and the in-game options, and three toggles for the game speed. A new
// message blinks the news button while the news list is closed. The windows it opens lie
// above or beside this room and are reached through the frame's accessors by class name;
// they reset the bar's button pair themselves when they close.
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Component;
class Picture;
class Radiobutton;
class RadiobuttonGroup;
class Text;
} // namespace gui

class GuiIngameFrontMenu : public GuiAppContainer, public Singleton<GuiIngameFrontMenu>
{
public:
    static constexpr const char* kUpdateHandler = "GuiIngameFrontMenu::OnUpdateEvent";
    static constexpr int kPortraitCount = 6;

    GuiIngameFrontMenu();
    ~GuiIngameFrontMenu() override;

    // The layout "frontmenu" is the front menu bar's too: what is not the bar's own is hidden.
    bool BuildControls() override;
    // Whether a control of that name is this bar's, not the front menu's.
    static bool IsOwnControl(const WString& name);
    void Show() override;
    void Hide() override;
    // Children first, then the speed group they point at; the next load builds the bar anew.
    void Clear() override;
    void OnActivePlayerChanged() override;

    // Shows the active player's deposit: the current player, or player 0 when the current
    // number is no player of the game.
    void UpdateMoney();
    // Blinks the news button unless the news list is up.
    void HighlightNewsButton();
    // The calendar's texts, the portrait and the news line.
    bool OnUpdateEvent(const EventData& event);
    void UpdateLocationListButton();
    void UpdatePortrait();
    void UpdateNewsLine();

    void OnNews();
    void OnInventory();
    void OnObjectives();
    void OnLocations();
    void OnStatistic();
    void OnOptions();
    void OnSpeed(gui::Component* sender);

    bool IsUpdateRegistered() const { return m_bUpdateRegistered; }
    gui::RadiobuttonGroup* GetSpeedGroup() const { return m_pSpeedGroup; }

    gui::Button* m_pNewsButton = nullptr;
    gui::Button* m_pNewsSelectedButton = nullptr;
    gui::Button* m_pInventoryButton = nullptr;
    gui::Button* m_pInventorySelectedButton = nullptr;
    gui::Button* m_pStatisticButton = nullptr;
    gui::Button* m_pObjectivesButton = nullptr;
    gui::Button* m_pObjectivesSelectedButton = nullptr;
    gui::Button* m_pLocationsButton = nullptr;
    gui::Button* m_pLocationsSelectedButton = nullptr;
    gui::Button* m_pOptionsButton = nullptr;
    gui::Text* m_pTimeText = nullptr;
    gui::Text* m_pYearText = nullptr;
    gui::Text* m_pDateText = nullptr;
    gui::Text* m_pDayText = nullptr;
    gui::Text* m_pMonthText = nullptr;
    gui::Text* m_pNewsText = nullptr;
    gui::Text* m_pDepositText = nullptr;
    gui::Picture* m_pLogo = nullptr;
    gui::Picture* m_apPortraits[kPortraitCount] = {};
    gui::Radiobutton* m_pPlayToggle = nullptr;
    gui::Radiobutton* m_pFastToggle = nullptr;
    gui::Radiobutton* m_pTurboToggle = nullptr;

private:
    bool BuildButtons();
    bool BuildSpeedToggles();
    void ForgetControls();
    // Opens a closed window of that class and shows its "_selected" button, or closes an
    // opening or open one and shows the plain button.
    void ToggleWindow(const char* className, gui::Button* plain, gui::Button* selected);

    gui::RadiobuttonGroup* m_pSpeedGroup = nullptr;
    bool m_bUpdateRegistered = false;
    // The calendar's minute last written, so that an unchanged minute writes no text.
    int64 m_iShownMinuteStamp = -1;
    // The queue's front and length when the news line was last written.
    const void* m_pShownNews = nullptr;
    size_t m_uShownNewsCount = 0;
    bool m_bNewsShown = false;
    // The language's pieces of the deposit text, kept while the language, its folders and
    // the template stand: a night's maintenance books every airplane every tick.
    struct MoneyPieces
    {
        WString language;
        WStringList folders;
        WString text;
        char separator = ',';
        bool found = false;
    };
    MoneyPieces m_MoneyPieces;
};

GuiIngameFrontMenu* GUIINGAMEFRONTMENU();
