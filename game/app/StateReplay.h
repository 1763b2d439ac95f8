#pragma once
// Plays a recorded game back: entering loads and starts the record named by the start-up
// definition's "replayfile" (folder\name), the space bar cycles the cameras of the data
// object "replay" and Escape, the record's end or a failed load returns to the main menu.
// The replay itself is the record system's.
#include "base/application/ApplicationState.h"
#include "base/utils/EventData.h"

class StateReplay : public ApplicationState
{
public:
    static constexpr int32 kSwitchKey = 32;
    static constexpr int32 kExitKey = 27;

    StateReplay();
    ~StateReplay() override;

    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
    void SetLocation(const WString& /*location*/) override {}

    bool SwitchCamera(const EventData& event);
    // Only while this state is current: requests the exit state.
    bool ExitReplay(const EventData& event);
    // The record system's call (through the game's users host) when the record has run out;
    // nothing while no replay state exists.
    static void OnReplayFinished();

    String m_sExitState = "mainmenu";
    WString m_sReplayFile;
    WString m_sReplayFolder;
    WStringList m_cameras;
    // Shared by every use and kept across entering and leaving.
    static uint32 s_uCameraIndex;

private:
    static inline StateReplay* s_pLive = nullptr;
};
