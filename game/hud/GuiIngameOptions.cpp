/*
 * Connects five buttons and their captions to handlers that pass the work on to the HUD host, the
 * GUI manager or the application. BuildControls binds everything from one table, and each handler
 * does nothing until the window is initialised. Loading, continuing and a confirmed return to the
 * main menu close the window; saving and quitting leave that step out.
 */
#include "game/hud/GuiIngameOptions.h"

#include "base/application/Application.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudHost.h"

namespace
{
constexpr int32 kOptionsEscapeKey = 27;
// The main-menu question's answers.
constexpr int32 kSaveAndLeave = 8;
// The three values are handed to the message box as its button results and compared with what it
// returns, so they must stay distinct.
constexpr int32 kLeave = 9;
constexpr int32 kStay = 10;
} // namespace

GuiIngameOptions* GUIINGAMEOPTIONS()
{
    return GuiIngameOptions::Instance();
}

GuiIngameOptions::GuiIngameOptions()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"ingameoptions")
{
    // Marks the window as modal before it is ever shown.
    m_bModal = true;
    // Opens and closes in place unless its style says otherwise.
    m_afStartPos[0] = 0.0f;
    m_afStartPos[1] = 0.0f;
}

bool GuiIngameOptions::BuildControls()
{
    using Click = MethodCallback<GuiIngameOptions>;
    struct Row
    {
        const char16_t* name;
        gui::Button* GuiIngameOptions::*member;
        void (GuiIngameOptions::*handler)();
    };
    const Row rows[] = {
        {u"save", &GuiIngameOptions::m_pButtonSave, &GuiIngameOptions::OnSave},
        {u"load", &GuiIngameOptions::m_pButtonLoad, &GuiIngameOptions::OnLoad},
        {u"mainmenu", &GuiIngameOptions::m_pButtonMainMenu, &GuiIngameOptions::OnMainMenu},
        {u"continue", &GuiIngameOptions::m_pButtonContinue, &GuiIngameOptions::OnContinue},
        {u"exitgame", &GuiIngameOptions::m_pButtonExitGame, &GuiIngameOptions::OnExitGame},
    };
    for (const Row& row : rows)
    {
        // A reference to the member itself, so InitButton stores the button in the class and the
        // lines below already see it.
        gui::Button*& button = this->*row.member;
        if (!InitButton(this, row.name, button, NewCallback<Click>(this, row.handler), gui::evtClicked, true))
            return false;
        // Button and caption share one name and are told apart by the type passed to Find. A
        // missing caption fails the build just as a missing button does.
        auto* caption = static_cast<gui::Text*>(Find(row.name, gui::Text::TYPE, false, false));
        if (!caption)
            return false;
        button->SetTextComponent(caption);
        // True only in the "continue" row: in the rows before it m_pButtonContinue is not yet
        // bound, and afterwards it is a different button.
        if (button == m_pButtonContinue)
            AddHotKey(kOptionsEscapeKey, button);
    }
    return true;
}

void GuiIngameOptions::OnSave()
{
    if (m_bInitialised)
        HudHost::Get()->SaveUser();
}

void GuiIngameOptions::OnLoad()
{
    if (!m_bInitialised)
        return;
    HudHost::Get()->LoadUser();
    Close();
}

void GuiIngameOptions::OnMainMenu()
{
    if (!m_bInitialised)
        return;
    const int32 answer = GUIMANAGER()->ShowMessageBox(u"captiontomainmenu", u"texttomainmenu", kSaveAndLeave, kLeave,
                                                      kStay, u"save & exit", u"exit", u"cancel");
    // Any answer other than the two that leave counts as staying, not just kStay.
    if (answer != kSaveAndLeave && answer != kLeave)
        return;
    // Leaving after a refused save would lose the game: the window stays and so does the game.
    if (answer == kSaveAndLeave && !HudHost::Get()->SaveUser())
    {
        ErrorAt(u"GuiIngameOptions", __LINE__)->Console(u"The game cannot be saved now: it stays open");
        return;
    }
    // Reached after a successful save or directly with kLeave, which skips SaveUser. The change of
    // state is requested before the window closes.
    HudHost::Get()->SetStateAndLocation("mainmenu", WString());
    Close();
}

void GuiIngameOptions::OnExitGame()
{
    if (!m_bInitialised)
        return;
    // The cast gives null when the running application is not an Application; the click then has
    // no effect.
    if (auto* application = dynamic_cast<Application*>(GetBaseApplication()))
        application->RequestQuit(true, false, true);
}

void GuiIngameOptions::OnContinue()
{
    if (m_bInitialised)
        Close();
}
