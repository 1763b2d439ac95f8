#pragma once
// The test environment's commands that the game's windows and keys reach. So far: opening
// the load menu of saved games.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class TestImpl : public Singleton<TestImpl>
{
public:
    // Opens the user manager's load menu; refused (false) while a new game is being set up.
    bool LoadUser();

    // The quest a test command queued for the next entered state; started and cleared there.
    void StartPendingQuest();
    WString m_sPendingQuest;
};
