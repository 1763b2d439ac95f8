/*
 * Shows the front message of the message system as one line and refreshes it on a timer while the
 * window is shown. Show puts the window up, fills the line at once and registers the timer; Hide
 * takes the timer away again. m_bRegistered ties the two together, so repeated calls to Show do
 * not stack handlers. UpdateTopNews does the work for both the first fill and the later ticks.
 */
#include "game/hud/GuiNewsMenu.h"

#include <algorithm>

#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/LanguageImpl.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"

GuiNewsMenu* GUINEWSMENU()
{
    return GuiNewsMenu::Instance();
}

GuiNewsMenu::GuiNewsMenu() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"news") {}

GuiNewsMenu::~GuiNewsMenu()
{
    // A window destroyed while shown still has its handler registered. The handler is bound to
    // this object, so it is removed here.
    if (m_bRegistered)
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
}

bool GuiNewsMenu::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!InitButton(this, u"newslist", m_pNewsList,
                    NewCallback<MethodCallback<GuiNewsMenu>>(this, &GuiNewsMenu::OnNewsList), gui::evtClicked, true))
        return false;
    if (!(m_pTopNews = FindHudControl<gui::Text>(this, u"topnews")))
        return false;
    BringToFront(m_pTopNews);
    return true;
}

void GuiNewsMenu::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    // The line is filled after the base class has shown the window, because UpdateTopNews returns
    // early while the window is not up.
    UpdateTopNews();
    if (!m_bRegistered)
    {
        using Handler = MethodCallback1Param<GuiNewsMenu, bool, const EventData&>;
        // The timer period holds 16 bits, so a larger tick count is cut to 65535 instead of
        // wrapping to a small one.
        m_bRegistered = gui::GuiHost::Get()->RegisterCallback(
            kUpdateHandler, NewCallback<Handler>(this, &GuiNewsMenu::OnUpdateEvent), evtTimer, 0, 0,
            static_cast<uint16>(std::min<uint32>(HudTicks(1.0f), 0xFFFFu)), 0);
    }
}

void GuiNewsMenu::Hide()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Hide();
    if (m_bRegistered)
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
    m_bRegistered = false;
}

bool GuiNewsMenu::OnUpdateEvent(const EventData&)
{
    UpdateTopNews();
    return false;
}

void GuiNewsMenu::UpdateTopNews()
{
    if (!m_bInitialised || !IsHudWindowUp(this))
        return;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"message");
    const MessageSystem* messages = MessageSystem::Exists() ? MESSAGESYSTEM() : nullptr;
    if (!messages || messages->GetMessages().empty())
    {
        m_pTopNews->SetText(language->GetEntry(u"empty").textual, true);
        return;
    }
    // The front of the list is taken as the current message; the rest of the list is not read
    // here.
    const WString text = messages->GetMessages().front().GetText();
    if (!text.empty())
        m_pTopNews->SetText(text, true);
}

void GuiNewsMenu::OnNewsList()
{
    if (!m_bInitialised)
        return;
    // Without a window of that name the click does nothing.
    if (GuiAppContainer* dialog = FindHudWindow("GuiMultipleChoiceDialog"))
        dialog->Open();
}
