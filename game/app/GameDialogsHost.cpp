/*
 * Lets dialogs read and drive the meeting, the list windows, the airplane configurator and the
 * cabin editor through one interface. Nothing is stored here: the meeting's flags and counters
 * live in the meeting state and the selections in the windows, so an answer holds only for the
 * moment of the call. The airplane and route lists are handled alike, with calls to learn whether
 * a list is built, count its rows, read its selection, release it and close it.
 */
#include "game/app/GameDialogsHost.h"

#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/frontend/GuiObjectListEntry.h"
#include "game/airplanewindows/GuiAirplaneConfigurator.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/GuiTextureList.h"
#include "game/app/AirplaneLookup.h"
#include "game/app/Game.h"
#include "game/app/GameStates.h"
#include "game/app/StateCabinEditor.h"
#include "game/app/StateMeeting.h"
#include "game/dialogs/DialogsHost.h"
#include "game/management/GuiRentedRouteList.h"

namespace
{
class GameDialogsHost : public DialogsHost
{
public:
    uint32 GetMeetingUpdateCount() override { return STATEMEETING()->m_uUpdateCount; }
    void SetMeetingUpdateCount(uint32 count) override { STATEMEETING()->m_uUpdateCount = count; }
    uint32 GetMeetingAdvanceLimit() override { return STATEMEETING()->m_uAdvanceLimit; }
    bool IsInMeeting() override { return STATEMEETING()->m_bInMeeting; }
    void SetInMeeting(bool inMeeting) override { STATEMEETING()->m_bInMeeting = inMeeting; }
    bool IsReportPending() override { return STATEMEETING()->m_bReportPending; }
    void SetReportPending(bool pending) override { STATEMEETING()->m_bReportPending = pending; }

    bool GetLocationName(WString& name) override
    {
        const Game* game = GetGame();
        return game && game->GetLocationName(name);
    }
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        // Without a game the change of state is dropped, and the dialog gets no sign of it.
        if (Game* game = GetGame())
            game->SetStateAndLocation(state, location);
    }

    bool IsAirplaneListBuilt() override { return GUIAIRPLANELIST()->m_bInitialised; }
    uint32 GetAirplaneListRowCount() override { return static_cast<uint32>(GUIAIRPLANELIST()->GetEntries().size()); }
    uint32 GetAirplaneListSelection() override
    {
        const GuiObjectListEntry* row = GUIAIRPLANELIST()->GetSelectedEntry();
        // 0 stands for no selected row, so a caller must test for it before looking up an object.
        return row ? row->GetObjectId() : 0;
    }
    // The dialog took its airplane: the list shows the player's own airline again.
    void ReleaseAirplaneList() override
    {
        // The override has to go first, because the caption and the entries are then rebuilt
        // without it. Rebuilt before the reset, they would still show the other airline.
        GuiAirplaneList* list = GUIAIRPLANELIST();
        list->SetPlayerOverride(-1);
        list->UpdateCaption();
        list->UpdateEntries();
    }
    void CloseAirplaneList() override { GUIAIRPLANELIST()->Close(); }

    bool IsRouteListBuilt() override { return GUIRENTEDROUTELIST()->m_bInitialised; }
    uint32 GetRouteListRowCount() override
    {
        return static_cast<uint32>(GUIRENTEDROUTELIST()->GetEntries().size());
    }
    bool GetRouteListSelection(String& start, String& target) override
    {
        // The key is read once, so both ports come from the same selection. An empty key returns
        // false and leaves start and target untouched.
        const RouteListKey_t key = GUIRENTEDROUTELIST()->GetSelectedKey();
        if (key.IsEmpty())
            return false;
        start = key.startport;
        target = key.targetport;
        return true;
    }
    void ReleaseRouteList() override { GUIRENTEDROUTELIST()->ResetPlayerSelection(); }
    void CloseRouteList() override { GUIRENTEDROUTELIST()->Close(); }

    // The part list keeps track of the cabin's changes. Reverting, pricing and buying them all go
    // through it, and this host holds no copy.
    void RevertCabinPartList() override { GUICABINPARTLIST()->RevertCabinChanges(); }
    bool IsCabinPartListOpen() override { return GUICABINPARTLIST()->IsOpenOrOpening(); }
    void OpenCabinPartList() override { GUICABINPARTLIST()->Open(); }
    int64 GetCabinChangeCost(const GameObjectPtr& cabin) override { return GUICABINPARTLIST()->GetCabinChangeCost(cabin); }
    void BuyCabinChanges() override { GUICABINPARTLIST()->BuyCabinChanges(); }
    void SetCabinRevertOnHide(bool revert) override { GUICABINPARTLIST()->SetRevertOnHide(revert); }

    void BuyShownAirplane() override { GUIAIRPLANECONFIGURATOR()->BuyShownAirplane(); }

    uint32 GetCabinObjectId() override { return STATECABINEDITOR()->m_uCabinObjectId; }
    void SetCabinObject(uint32 cabinId, bool keepIfSame) override
    {
        STATECABINEDITOR()->SetCabinObject(cabinId, keepIfSame);
    }
    bool GetAirplaneOfCabinObject(const GameObjectPtr& object, GameObjectPtr& out) override
    {
        // The leading :: selects the free function of the same name. Without it the call would
        // find this method and recurse without end.
        return ::GetAirplaneOfCabinObject(object, out);
    }

    bool IsTextureListOpen() override { return GUITEXTURELIST()->IsOpenOrOpening(); }
    void OpenTextureList() override { GUITEXTURELIST()->Open(); }
    // The list was just opened on the cabin's first part: fill it for that part.
    void RefreshTextureList() override
    {
        // A list that is still opening counts as well, so a refresh right after OpenTextureList is
        // not lost. With the list closed the call does nothing.
        if (GUITEXTURELIST()->IsOpenOrOpening())
            GUITEXTURELIST()->Refresh();
    }
};
} // namespace

DialogsHost* GetGameDialogsHost()
{
    static GameDialogsHost s_host;
    return &s_host;
}
