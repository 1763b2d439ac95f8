/*
 * Binds three named buttons to their handlers from one table and sets the bar's visibility from
 * the client network mode. BuildControls decides that visibility when it runs, while OnChat asks
 * for the mode again at every click and also wants the HUD state "client" before it toggles the
 * chat window.
 */
#include "game/hud/GuiFrontMenuMMO.h"

#include "base/gui/Button.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/Callback.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"

GuiFrontMenuMMO* GUIFRONTMENUMMO()
{
    return GuiFrontMenuMMO::Instance();
}

GuiFrontMenuMMO::GuiFrontMenuMMO() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"frontmenu_mmo")
{
    m_afStartPos[0] = -0.5f;
    m_afStartPos[1] = 0.0f;
}

bool GuiFrontMenuMMO::BuildControls()
{
    using Handler = void (GuiFrontMenuMMO::*)();
    const struct
    {
        const char16_t* name;
        gui::Button** button;
        Handler handler;
    } rows[] = {{u"emotes", &m_pEmotes, &GuiFrontMenuMMO::OnNothing},
                {u"friendlist", &m_pFriendList, &GuiFrontMenuMMO::OnNothing},
                {u"chat", &m_pChat, &GuiFrontMenuMMO::OnChat}};
    // The first row that fails ends the build: later rows are not bound and the visibility stays
    // as it was.
    for (const auto& row : rows)
        if (!InitHudButton(this, row.name, *row.button, NewCallback<MethodCallback<GuiFrontMenuMMO>>(this, row.handler)))
            return false;
    SetVisible(HasNetworkMode(BaseApplication::kClient));
    return true;
}

void GuiFrontMenuMMO::OnChat()
{
    if (!HasNetworkMode(BaseApplication::kClient) || CurrentHudState() != "client")
        return;
    ToggleHudWindow("GUIChat");
}
