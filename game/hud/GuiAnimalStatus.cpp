/*
 * Runs the frame window around an animal's care and feats pages. Showing it closes two competing
 * windows, opens the care page and puts the selected animal's name in the caption; hiding it
 * closes both pages. The tabs toggle their own page, close the other and then raise the frame. The
 * pages are separate singletons, so the frame has to keep them in step with itself.
 */
#include "game/hud/GuiAnimalStatus.h"

#include "base/gameobject/GameObject.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiAnimalStatusCare.h"
#include "game/hud/GuiAnimalStatusFeat.h"
#include "game/hud/HudWindows.h"
#include "game/hud/StatusPageRows.h"
#include "game/objects/FindVariable.h"

GuiAnimalStatus* GUIANIMALSTATUS()
{
    return GuiAnimalStatus::Instance();
}

GuiAnimalStatus::GuiAnimalStatus()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"animalstatus")
{
    m_afStartPos[0] = -0.5f;
    m_afStartPos[1] = 0.0f;
}

bool GuiAnimalStatus::BuildControls()
{
    // A second call must not look up and wire the controls again.
    if (m_bInitialised)
        return true;
    using Handler = MethodCallback<GuiAnimalStatus>;
    if (!InitButton(this, u"exit", m_pExitButton, NewCallback<Handler>(this, &GuiAnimalStatus::Close),
                    gui::evtClicked, true))
        return false;
    m_pExitButton->AddHotKey(27, m_pExitButton);
    if (!InitButton(this, u"care", m_pCareTab, NewCallback<Handler>(this, &GuiAnimalStatus::OnCareClicked),
                    gui::evtClicked, true) ||
        !InitButton(this, u"feats", m_pFeatsTab, NewCallback<Handler>(this, &GuiAnimalStatus::OnFeatsClicked),
                    gui::evtClicked, true))
        return false;
    m_pCaption = dynamic_cast<gui::Text*>(Find(u"captionname", gui::Text::TYPE, true, true));
    if (!m_pCaption)
        return false;
    BringToFront(m_pCaption);
    return true;
}

void GuiAnimalStatus::Show()
{
    if (!m_bInitialised)
        return;
    for (const char* className : {"GuiAnimalList", "GuiAvatarStatus"})
        if (GuiAppContainer* window = FindHudWindow(className))
            window->Close();
    GuiAppContainer::Show();
    // The handler toggles the care page, so this counts on the page being closed, as Hide leaves
    // it. It runs before the animal is checked, so the page opens even when none is selected.
    OnCareClicked();
    const GameObjectPtr animal = SelectedStatusAnimal();
    if (!animal)
    {
        ErrorAt(u"GuiAnimalStatus", __LINE__)->Debug(u"Can't collect feats from empty animal!");
        return;
    }
    // An animal without this variable leaves the caption's earlier text in place.
    if (const WString* name = FindVariable<WString>(*animal, HashKey(String("OBJECTNAME"))))
        m_pCaption->SetText(*name, true);
}

void GuiAnimalStatus::Hide()
{
    if (!m_bInitialised)
        return;
    // Asking Exists first keeps the frame from reaching for a page that was never made.
    if (GuiAnimalStatusCare::Exists())
        GUIANIMALSTATUSCARE()->Close();
    if (GuiAnimalStatusFeat::Exists())
        GUIANIMALSTATUSFEAT()->Close();
    GuiAppContainer::Hide();
}

void GuiAnimalStatus::OnCareClicked()
{
    if (!m_bInitialised)
        return;
    // The other page is closed after the toggle and the frame is raised last, once both pages have
    // their new state.
    ToggleStatusPage(GUIANIMALSTATUSCARE());
    GUIANIMALSTATUSFEAT()->Close();
    RaiseStatusFrame(this);
}

void GuiAnimalStatus::OnFeatsClicked()
{
    if (!m_bInitialised)
        return;
    ToggleStatusPage(GUIANIMALSTATUSFEAT());
    GUIANIMALSTATUSCARE()->Close();
    RaiseStatusFrame(this);
}
