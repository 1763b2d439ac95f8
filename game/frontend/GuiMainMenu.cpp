/*
 * Builds the front-end menu's buttons, enables them by the users and saves that exist, and passes
 * clicks on to the user manager, the front end's host, the application's states or another window.
 * BuildControls binds the buttons of the table first, then campaign and load. UpdateButtons sets
 * the state of continue and load and ends with LinkArrowKeys, which joins the enabled buttons into
 * a ring. Free play and campaign meet in StartNewGame.
 */
#include "game/frontend/GuiMainMenu.h"

#include <algorithm>

#include "base/application/Application.h"
#include "base/application/Options.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/StdControllers.h"
#include "base/gui/StdValues.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiCredits.h"
#include "game/frontend/GuiGlobals.h"
#include "game/users/UserManager.h"

namespace
{

// The buttons that brighten and grow under the mouse and take Enter while focused.
struct MenuButton
{
    // The button's name in the layout, the menu field that receives it and the method its click
    // calls. BuildControls walks these rows, so a button of this kind is added with a row here.
    const char16_t* name;
    gui::Button* GuiMainMenu::*field;
    void (GuiMainMenu::*handler)();
};
const MenuButton kMenuButtons[] = {
    {u"continuegame", &GuiMainMenu::m_pContinue, &GuiMainMenu::OnContinue},
    {u"freeplay", &GuiMainMenu::m_pFreeplay, &GuiMainMenu::OnFreeplay},
    {u"exitgame", &GuiMainMenu::m_pExit, &GuiMainMenu::OnExit},
    {u"settings", &GuiMainMenu::m_pSettings, &GuiMainMenu::OnSettings},
};

// Every button the arrow keys walk through; their order on the screen is the layout's.
gui::Button* GuiMainMenu::* const kArrowButtons[] = {
    &GuiMainMenu::m_pContinue, &GuiMainMenu::m_pLoad,     &GuiMainMenu::m_pFreeplay,
    &GuiMainMenu::m_pCampaign, &GuiMainMenu::m_pSettings, &GuiMainMenu::m_pExit,
};

// Sorts by height first and then from left to right: a button at x 300, y 100 comes before one at
// x 50, y 140. Heights are compared exactly, so buttons one pixel apart count as different rows.
bool AboveOrLeftOf(const gui::Button* a, const gui::Button* b)
{
    if (a->GetPixelY() != b->GetPixelY())
        return a->GetPixelY() < b->GetPixelY();
    return a->GetPixelX() < b->GetPixelX();
}

constexpr float kMenuButtonFade = 0.05f;

// Null when there is no base application or it is of another type, so the caller has to test the
// result.
Application* CurrentApplication()
{
    return dynamic_cast<Application*>(GetBaseApplication());
}
} // namespace

GuiMainMenu* GUIMAINMENU()
{
    return GuiMainMenu::Instance();
}

GuiMainMenu::GuiMainMenu() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"mainmenu") {}

bool GuiMainMenu::BuildControls()
{
    m_pBackscreen = static_cast<gui::Picture*>(Find(u"mainmenubackscreen", gui::Picture::TYPE, true, true));
    if (m_pBackscreen)
        m_pBackscreen->SetVisible(m_bBackscreenVisible);

    const gui::StdValues& style = *STDVALUES();
    for (const MenuButton& row : kMenuButtons)
    {
        auto* button = static_cast<gui::Button*>(Find(row.name, gui::Button::TYPE, true, true));
        // Stored even when the layout lacks the button. The field is then null, which is why
        // UpdateButtons and LinkArrowKeys test each button before using it.
        this->*row.field = button;
        if (!button)
            continue;
        gui::AddButtonHighlightControllers(button, style.m_fComponentResizeOver, style.m_fComponentResizePressed,
                                           style.m_uComponentResizeTime, kMenuButtonFade);
        button->AddEventCallback(gui::evtClicked, NewCallback<MethodCallback<GuiMainMenu>>(this, row.handler));
        button->AddEnterHotKey();
    }
    InitButton(this, u"campaign", m_pCampaign,
               NewCallback<MethodCallback<GuiMainMenu>>(this, &GuiMainMenu::OnCampaign), gui::evtClicked, true);
    // The state shows the backdrop again once the menu is open.
    if (m_pBackscreen)
        m_pBackscreen->SetVisible(false);
    InitButton(this, u"load", m_pLoad, NewCallback<MethodCallback<GuiMainMenu>>(this, &GuiMainMenu::OnLoad),
               gui::evtClicked, true);

    // The table's buttons got their Enter key in the loop above; these two were bound by
    // InitButton and get it here.
    for (gui::Button* button : {m_pCampaign, m_pLoad})
        if (button)
            button->AddEnterHotKey();
    LinkArrowKeys();
    return true;
}

void GuiMainMenu::Show()
{
    if (m_bInitialised)
        GuiAppContainer::Show();
}

void GuiMainMenu::SetBackscreenVisible(bool visible)
{
    m_bBackscreenVisible = visible;
    if (m_bInitialised && m_pBackscreen)
        m_pBackscreen->SetVisible(visible);
}

void GuiMainMenu::UpdateButtons()
{
    if (!m_bInitialised)
        return;
    const bool hasUsers = !USERMANAGER()->GetUsers().empty();
    // Stays empty when there are no users, and an empty name keeps continue disabled.
    WString lastSave;
    if (hasUsers)
        USERMANAGER()->ReadLastSavedFile(lastSave);
    if (m_pContinue)
        m_pContinue->SetEnabled(hasUsers && !lastSave.empty());

    WStringList saves;
    // Load asks just for a save file in the profile folder, so it can be enabled while continue is
    // not.
    const bool anySave = FindFiles(GetProfileFolder(), u".qv2", true, saves, false) > 0;
    if (m_pLoad)
        m_pLoad->SetEnabled(anySave);
    // Comes last, since the links depend on the enabled states set above.
    LinkArrowKeys();
}

void GuiMainMenu::LinkArrowKeys()
{
    // Bit i stands for kArrowButtons[i], and a missing or disabled button leaves its bit clear.
    // With continue, free play and exit enabled the mask is 1 + 4 + 32 = 37. The stored mask
    // starts with all bits set, which six buttons cannot produce, so the first call does link.
    uint32 enabledMask = 0;
    STDvector<gui::Button*> enabled;
    for (std::size_t i = 0; i < std::size(kArrowButtons); ++i)
        if (gui::Button* button = this->*kArrowButtons[i]; button && button->IsEnabled())
        {
            enabledMask |= 1u << i;
            enabled.push_back(button);
        }
    if (enabledMask == m_uArrowLinkedMask)
        return;
    m_uArrowLinkedMask = enabledMask;
    std::stable_sort(enabled.begin(), enabled.end(), AboveOrLeftOf);

    gui::Manager* manager = GUIMANAGER();
    for (gui::Button* GuiMainMenu::*field : kArrowButtons)
        if (gui::Button* button = this->*field)
        {
            // Taken from disabled buttons too, so that a former top button does not stay an entry
            // beside the new one.
            button->m_bArrowEntry = false;
            // A disabled button takes no keys: the focus it holds would leave the keys nowhere.
            if (!button->IsEnabled() && manager->GetFocus() == button)
                manager->SetFocus(nullptr);
        }
    if (enabled.empty())
        return;
    // Up and left go to the one above, down and right to the one below, round at the ends;
    // an arrow while nothing is focused enters at the top.
    enabled.front()->m_bArrowEntry = true;
    const std::size_t count = enabled.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Adding count before taking 1 away keeps the unsigned index from wrapping below zero:
        // with four buttons, i = 0 gives previous 3 and next 1. A single enabled button becomes
        // its own neighbour on all sides.
        gui::Button* previous = enabled[(i + count - 1) % count];
        gui::Button* next = enabled[(i + 1) % count];
        SetUpNeighbour(previous, enabled[i]);
        SetLeftNeighbour(previous, enabled[i]);
        SetDownNeighbour(next, enabled[i]);
        SetRightNeighbour(next, enabled[i]);
    }
}

void GuiMainMenu::OnContinue()
{
    // The state and user are loaded only after the user manager reports that the last game could
    // be continued.
    if (m_bInitialised && USERMANAGER()->ContinueLastGame())
        USERMANAGER()->LoadStateAndUser();
}

void GuiMainMenu::OnLoad()
{
    if (m_bInitialised)
        FrontendHost::Get()->LoadGame();
}

void GuiMainMenu::OnFreeplay()
{
    StartNewGame(false);
}

void GuiMainMenu::OnCampaign()
{
    StartNewGame(true);
}

void GuiMainMenu::StartNewGame(bool campaign)
{
    if (!m_bInitialised)
        return;
    const bool avatarScene = OPTIONS()->GetBool("CreateAvatarScene");
    Close();
    Application* application = CurrentApplication();
    // Without the avatar scene or a new-game state there is nothing to start.
    if (!avatarScene || !application || !application->GetState("newgame"))
    {
        ErrorAt(u"GuiMainMenu", __LINE__)
            ->Console(campaign ? u"The campaign cannot start without the avatar scene"
                               : u"Free play cannot start without the avatar scene");
        return;
    }
    FrontendHost::Get()->SetNewGameAvatarChoice();
    application->SetNextState("newgame", true);
    // Written on each start, so a free game begun after a campaign does not keep the mission mode.
    GUIAVATARINTRO()->m_bMissionMode = campaign;
}

void GuiMainMenu::OnSettings()
{
    if (!m_bInitialised)
        return;
    // The settings window is reached by name through its accessor; when either the accessor or the
    // window is null the click does nothing.
    if (GameWindowAccessor accessor = FindWindowAccessor("GuiSettings"))
        if (GuiAppContainer* settings = accessor())
            settings->Open();
}

void GuiMainMenu::OnExit()
{
    if (m_bInitialised)
        GUICREDITS()->Open();
}
