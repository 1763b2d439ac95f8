/*
 * Both airplane windows are put away first, then the shared room leaving runs.
 */
#include "game/app/StateAirplaneEditor.h"

#include "game/airplanewindows/GuiAirplaneConfigurator.h"
#include "game/airplanewindows/GuiAirplaneList.h"

void StateAirplaneEditor::OnLeaving(const String& next)
{
    GUIAIRPLANELIST()->Close();
    GUIAIRPLANECONFIGURATOR()->Hide();
    StateRoom::OnLeaving(next);
}
