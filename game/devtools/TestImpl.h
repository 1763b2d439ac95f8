#pragma once
// The test environment's commands that the game's windows and keys reach: opening the load
// menu of saved games, and the screenshot key (F12) with the update handler that ticks the
// screenshot countdown. The screenshot handler lives in the game above; it installs the two
// hooks, and without them the key and the tick do nothing.
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class TestImpl : public Singleton<TestImpl>
{
public:
    using Hook = void (*)();

    // Registers "TestImpl::TakeScreenShot" on F12 and "TestImpl::OnUpdate" on the timer, and
    // the attachment check the location loader runs after a load.
    bool InitializeAfterGUI();
    // Unregisters both handlers and the loader's check.
    void Shutdown();
    // Logs every node attachment that has no parent and that no object lists as its child,
    // limb, layer or inventory item, then their number; changes nothing. Always true.
    static bool CheckForInvalidAttachments();
    // Opens the user manager's load menu; refused (false) while a new game is being set up.
    bool LoadUser();

    // The quest a test command queued for the next entered state; started and cleared there.
    void StartPendingQuest();
    WString m_sPendingQuest;
    // The handlers; neither takes the event.
    bool TakeScreenShot(const EventData& event);
    bool OnUpdate(const EventData& event);

    Hook m_pTakeScreenshot = nullptr;
    Hook m_pTickScreenshot = nullptr;
};

