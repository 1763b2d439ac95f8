/*
 * Runs the avatar status frame, which has no page content of its own but opens and closes two
 * separate page windows and shows their captions. A tab click puts back the frame's own caption,
 * closes the other page and then toggles its own. Opening the frame closes the animal windows and
 * goes to the quest list, and closing it takes down both pages before the frame itself.
 */
#include "game/hud/GuiAvatarStatus.h"

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/LanguageImpl.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiAvatarStatusExperience.h"
#include "game/hud/GuiAvatarStatusQuestlist.h"
#include "game/hud/HudWindows.h"
#include "game/hud/StatusPageRows.h"

GuiAvatarStatus* GUIAVATARSTATUS()
{
    return GuiAvatarStatus::Instance();
}

namespace
{
// Leaves the language object set to the given folder.
WString PageCaption(const char16_t* folder)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder);
    return language->GetEntry(u"captionname").textual;
}

void CloseWindowOfClass(const char* className)
{
    if (GuiAppContainer* window = FindHudWindow(className))
        window->Close();
}
} // namespace

GuiAvatarStatus::GuiAvatarStatus()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"avatarstatus")
{
    m_afStartPos[0] = -0.5f;
    m_afStartPos[1] = 0.0f;
}

bool GuiAvatarStatus::BuildControls()
{
    if (m_bInitialised)
        return true;
    using Handler = MethodCallback<GuiAvatarStatus>;
    if (!InitButton(this, u"exit", m_pExitButton, NewCallback<Handler>(this, &GuiAvatarStatus::Close),
                    gui::evtClicked, true))
        return false;
    m_pExitButton->AddHotKey(27, m_pExitButton);
    m_pCaption = dynamic_cast<gui::Text*>(Find(u"captionname", gui::Text::TYPE, true, true));
    if (!m_pCaption)
        return false;
    // Opening a page overwrites this text, so the layout's own caption is kept for the times when
    // no page is up.
    m_sSavedCaption = m_pCaption->GetText();
    return InitButton(this, u"questlist", m_pQuestlistTab,
                      NewCallback<Handler>(this, &GuiAvatarStatus::OnQuestlistClicked), gui::evtClicked,
                      true) &&
           InitButton(this, u"experience", m_pExperienceTab,
                      NewCallback<Handler>(this, &GuiAvatarStatus::OnExperienceClicked), gui::evtClicked,
                      true);
}

void GuiAvatarStatus::Open()
{
    // A frame that is not built yet can open only if its loading was deferred and succeeds now.
    if (!m_bInitialised && (!IsDeferred() || !EnsureLoaded()))
        return;
    if (!m_bInitialised)
        return;
    CloseWindowOfClass("GuiAnimalList");
    CloseWindowOfClass("GuiAnimalStatus");
    GuiAppContainer::Open();
    // This is a toggle, so it opens the list only if that is down, which is how Close leaves it.
    OnQuestlistClicked();
}

void GuiAvatarStatus::Close()
{
    if (!m_bInitialised)
        return;
    // The pages are windows of their own and would not go down with the frame.
    if (GuiAvatarStatusExperience::Exists())
        GUIAVATARSTATUSEXPERIENCE()->Close();
    if (GuiAvatarStatusQuestlist::Exists())
        GUIAVATARSTATUSQUESTLIST()->Close();
    Hide();
}

void GuiAvatarStatus::OnQuestlistClicked()
{
    if (!m_bInitialised)
        return;
    // This caption stays if the click closes the page; the page's own replaces it only on opening.
    SetCaption(m_sSavedCaption);
    GUIAVATARSTATUSEXPERIENCE()->Close();
    GuiAvatarStatusQuestlist* list = GUIAVATARSTATUSQUESTLIST();
    if (IsHudWindowUp(list))
        list->Close();
    else
    {
        list->Open();
        SetCaption(PageCaption(u"avatarstatus_questlist"));
    }
    // Comes last, so that the frame is raised after whatever opening the page did to the window
    // order.
    RaiseStatusFrame(this);
}

// Mirrors OnQuestlistClicked with the pages swapped: a second click on the same tab closes the
// page and leaves the saved caption.
void GuiAvatarStatus::OnExperienceClicked()
{
    if (!m_bInitialised)
        return;
    SetCaption(m_sSavedCaption);
    GUIAVATARSTATUSQUESTLIST()->Close();
    GuiAvatarStatusExperience* page = GUIAVATARSTATUSEXPERIENCE();
    if (IsHudWindowUp(page))
        page->Close();
    else
    {
        page->Open();
        SetCaption(PageCaption(u"avatarstatus_experience"));
    }
    RaiseStatusFrame(this);
}

void GuiAvatarStatus::SetCaption(const WString& text)
{
    if (m_pCaption)
        m_pCaption->SetText(text, true);
}
