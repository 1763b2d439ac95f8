/*
 * Connects the object windows with the airplane, management and editor windows, the game states
 * and the dialogs. The selection in the world is the main thread: its ids are passed to the lists
 * that show them, and a deselection travels as id 0. Many calls test first that a window exists
 * and is open, so a selection does not bring up windows the player has not opened. The host keeps
 * no data, so it can be asked in any order.
 */
#include "game/app/GameObjectWindowsHost.h"

#include "game/airplanewindows/GuiAirplaneConfigurator.h"
#include "game/airplanewindows/GuiAttachment.h"
#include "game/airplanewindows/GuiCustomize.h"
#include "game/frontend/GuiColorSetting.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/airplanewindows/GuiAirplanePartList.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/GuiTextureList.h"
#include "game/app/AirplaneLookup.h"
#include "game/app/Game.h"
#include "game/app/GameStateNames.h"
#include "game/app/GameStates.h"
#include "game/app/StateDesignAgency.h"
#include "game/app/StateMeeting.h"
#include "game/app/StateWorldMap.h"
#include "game/editor/DialogSystem.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/frontend/GuiAppObjectBrowser.h"
#include "game/management/GuiRentedRouteList.h"
#include "game/editor/CWayEditorDialog.h"
#include "game/management/GuiSkills.h"
#include "game/management/GuiStaffList.h"
#include "game/objectwindows/ObjectWindowsHost.h"

namespace
{
// The windows not built yet keep the host's do-nothing steps.
class GameObjectWindowsHost : public ObjectWindowsHost
{
public:
    bool IsGameState(const String& state) override { return IsGameStateName(state); }
    bool IsMeetingUnderway() override { return STATEMEETING()->IsReportRunning(); }
    bool GetAirplaneOfObject(const GameObjectPtr& object, GameObjectPtr& out) override
    {
        return ::GetAirplaneOfObject(object, out);
    }
    void UpdateFlightPath(const GameObjectPtr& airplane, bool flying) override
    {
        STATEWORLDMAP()->UpdateFlightPath(airplane, flying);
    }
    void ClearDesignAgencyObject() override { STATEDESIGNAGENCY()->ClearObject(); }
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        // The two further arguments are given explicitly here, an empty text and false, instead of
        // being left to their defaults.
        if (Game* game = GetGame())
            game->SetStateAndLocation(state, location, WString(), false);
    }

    String GetCurrentStateName() override
    {
        const Game* game = GetGame();
        return game ? game->GetCurrentState() : String();
    }
    bool IsEditorDialogOpen() override { return DialogSystem::Exists() && DIALOGSYSTEM()->IsAnyDialogOpen(); }
    bool IsConfiguratorShowingAirplane() override
    {
        // The order of the tests matters: the window is only asked once it is known to exist. An
        // open configurator with airplane id 0 shows no airplane and answers false.
        return GuiAirplaneConfigurator::Exists() && GUIAIRPLANECONFIGURATOR()->IsOpen() &&
               GUIAIRPLANECONFIGURATOR()->m_uShownAirplaneId != 0;
    }

    void ShowInObjectBrowser(uint32 id) override { GUIAPPOBJECTBROWSER()->ShowSelectedObject(id); }
    void ShowInWayEditor(const GameObjectPtr& waypoint) override
    {
        // Three things may be missing: the waypoint, the dialog system and the way editor itself.
        // In each case the selection is simply not shown there.
        if (waypoint && DialogSystem::Exists())
            if (CWayEditorDialog* editor = DIALOGSYSTEM()->GetWayEditor())
                editor->SelectWaypoint(waypoint->GetId());
    }
    void DropBrowserSelection() override { GUIAPPOBJECTBROWSER()->ClearBrowserSelection(); }

    // Naming the accessor is the whole step; the returned window is not used.
    void CreateAirplaneConfigurator() override { GUIAIRPLANECONFIGURATOR(); }

    // The attachment and customize windows follow the selection only in object mode.
    bool IsAttachmentOpen() override { return GuiAttachment::Exists() && GUIATTACHMENT()->IsOpen(); }
    void CloseAttachment() override { GUIATTACHMENT()->Close(); }
    void OpenAttachmentForSelection() override { GUIATTACHMENT()->OpenObjectMode(); }
    bool IsCustomizeOpen() override { return GuiCustomize::Exists() && GUICUSTOMIZE()->IsOpen(); }
    void OpenCustomizeForSelection() override
    {
        // Opening the customize window for a selection opens the attachment window too, so both
        // end up in object mode together.
        GUICUSTOMIZE()->OpenObjectMode();
        GUIATTACHMENT()->OpenObjectMode();
    }
    void RefreshAttachment(uint32 id) override
    {
        // An attachment window in another category is showing something other than the world's
        // selection and must not be disturbed, so it is left alone even when open.
        if (!GuiAttachment::Exists() || !GUIATTACHMENT()->IsOpen() ||
            GUIATTACHMENT()->GetCategory() != GuiAttachmentWindow::kObjectMode)
            return;
        // The contents are refreshed before the entry is selected, so the id is looked for in the
        // current entries.
        GUIATTACHMENT()->RefreshIfShown();
        GUIATTACHMENT()->SelectByObjectId(id);
    }
    void RefreshCustomize() override
    {
        if (GuiCustomize::Exists() && GUICUSTOMIZE()->IsOpen() &&
            GUICUSTOMIZE()->GetCategory() == GuiAttachmentWindow::kObjectMode)
            GUICUSTOMIZE()->RefreshIfShown();
    }
    void CloseCustomize(bool reselecting) override
    {
        // Same rule as for refreshing: only a customize window in object mode belongs to the
        // selection and may be closed from here.
        if (!GuiCustomize::Exists() || !GUICUSTOMIZE()->IsOpen() ||
            GUICUSTOMIZE()->GetCategory() != GuiAttachmentWindow::kObjectMode)
            return;
        // When another object is about to be selected the window stays and is only refreshed,
        // which avoids closing and reopening it. Only a real deselection closes it.
        if (reselecting)
            GUICUSTOMIZE()->RefreshIfShown();
        else
            GUICUSTOMIZE()->Close();
    }
    void ResetColorSetting() override
    {
        // Id 0 detaches the colour window from its object, so later colour changes do not go to
        // something no longer selected.
        if (GuiColorSetting::Exists())
            GUICOLORSETTING()->SetTargetObject(0);
    }
    void RefreshTextureList(bool opening) override
    {
        // A list still opening is refreshed only when the caller passes true. With opening false,
        // a list halfway through opening is skipped; one already open is refreshed either way.
        if (GuiTextureList::Exists() && (GUITEXTURELIST()->IsOpen() || (opening && GUITEXTURELIST()->IsOpening())))
            GUITEXTURELIST()->Refresh();
    }
    void ClearConfiguratorObject() override
    {
        // Skipped when the id is already 0, since no airplane is shown that could be removed.
        if (GuiAirplaneConfigurator::Exists() && GUIAIRPLANECONFIGURATOR()->m_uShownAirplaneId != 0)
            GUIAIRPLANECONFIGURATOR()->RemoveShownAirplane();
    }
    bool ArePartListsUp() override
    {
        // One list is enough for true. The cabin part and texture lists count from the moment they
        // begin to open, the airplane part list only once it is open.
        return (GuiAirplanePartList::Exists() && GUIAIRPLANEPARTLIST()->IsOpen()) ||
               (GuiCabinPartList::Exists() && GUICABINPARTLIST()->IsOpenOrOpening()) ||
               (GuiTextureList::Exists() && GUITEXTURELIST()->IsOpenOrOpening());
    }
    // The part lists follow the selection while they are up; a deselection clears theirs.
    void SelectCabinPart(uint32 id) override
    {
        // Uses the same test as ArePartListsUp, so the selection also reaches a cabin list that is
        // still opening.
        if (GuiCabinPartList::Exists() && GUICABINPARTLIST()->IsOpenOrOpening())
            GUICABINPARTLIST()->SelectPartObject(id, false);
    }
    void SelectAirplanePart(uint32 id) override
    {
        if (GuiAirplanePartList::Exists() && GUIAIRPLANEPARTLIST()->IsOpen())
            GUIAIRPLANEPARTLIST()->SelectPartObject(id, false);
    }
    // Clearing is a selection of id 0 and goes through the same checks, so a list that is not up
    // is not touched; the airplane part list below works alike.
    void ClearCabinPartSelection() override { SelectCabinPart(0); }
    void ClearAirplanePartSelection() override { SelectAirplanePart(0); }
    // The week plan shown follows the selected airplane.
    void RefreshScheduleTab() override
    {
        // Asks for visibility rather than mere existence, so a hidden schedule costs no refresh.
        if (GuiAirplaneinfoSchedule::Exists() && GUIAIRPLANEINFOSCHEDULE()->IsVisible())
            GUIAIRPLANEINFOSCHEDULE()->Refresh();
    }
    // The world's selection only marks the airplane's row.
    void RefreshRentedRouteList() override
    {
        if (GuiRentedRouteList::Exists())
            GUIRENTEDROUTELIST()->UpdateValues();
    }
    void SelectStaffListEntry(uint32 id) override
    {
        if (GuiStaffList::Exists())
            GUISTAFFLIST()->SelectEntryByObject(id, false);
    }
    void CloseSkills() override
    {
        // A window still opening is closed as well; testing only IsOpen would let it come up after
        // the close was asked for.
        if (GuiSkills::Exists() && (GUISKILLS()->IsOpen() || GUISKILLS()->IsOpening()))
            GUISKILLS()->Close();
    }
    void SelectAirplaneInList(uint32 airplaneId, uint32 partId) override
    {
        // Passes on both the airplane and the part picked on it, with no check that the list is
        // open: it takes the selection even while closed.
        if (GuiAirplaneList::Exists())
            GUIAIRPLANELIST()->OnAirplaneObjectSelected(airplaneId, partId, false);
    }

    bool IsMultipleChoiceDialogOpen() override
    {
        return GuiMultipleChoiceDialog::Exists() && GUIMULTIPLECHOICEDIALOG()->IsShown();
    }
    bool IsDialogKeptOpen() override
    {
        // Reads the dialog's own flag, independent of whether it is shown, which
        // IsMultipleChoiceDialogOpen answers.
        return GuiMultipleChoiceDialog::Exists() && GUIMULTIPLECHOICEDIALOG()->m_bForceOpen;
    }
    void CloseDialogs() override
    {
        // Closes the dialog without looking at m_bForceOpen, so a caller that wants to respect it
        // has to ask IsDialogKeptOpen first.
        if (GuiMultipleChoiceDialog::Exists())
            GUIMULTIPLECHOICEDIALOG()->Close();
    }
};
} // namespace

ObjectWindowsHost* GetGameObjectWindowsHost()
{
    static GameObjectWindowsHost s_host;
    return &s_host;
}
