/*
 * Binds a single button to an empty click handler and makes it visible again at each showing.
 */
#include "game/frontend/GuiExitLocation.h"

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/utils/Callback.h"
#include "game/frontend/GuiGlobals.h"

GuiExitLocation* GUIEXITLOCATION()
{
    return GuiExitLocation::Instance();
}

GuiExitLocation::GuiExitLocation()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"exitlocation")
{
}

bool GuiExitLocation::BuildControls()
{
    if (m_bInitialised)
        return true;
    return InitButton(this, u"exitlocation", m_pExitButton,
                      NewCallback<MethodCallback<GuiExitLocation>>(this, &GuiExitLocation::OnExit),
                      gui::evtClicked, true);
}

void GuiExitLocation::Show()
{
    // Without built controls the base class is not asked to show anything, so an unloaded window
    // stays closed to this call.
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    if (m_pExitButton)
        m_pExitButton->SetVisible(true);
}
