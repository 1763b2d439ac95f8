// The process entry: the game runs through the application frame and tears its
// singletons down newest first.
#include "base/application/SystemServices.h"
#include "base/application/audio/AudioSystem.h"
#include "base/utils/FileFunctions.h"
#include "game/app/Game.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/win32/VirtualMemory.h"

// Before any other constructor of the program, so that its first allocations already find
// the heap's reserve. The code is mapped in whole only as the first state is left (see
// Application::LeaveState): the start-up faults in what it runs, far less than all of it.
__attribute__((constructor(101))) static void PrepareHeap()
{
    win32::PrepareProcessHeap();
}

int main()
{
    // First of all, so that every later step and thread finds the data wherever the program
    // was started from; without a definition anywhere the start fails on reading it.
    EnterApplicationFolder();
    // Before any thread: a variable added while another thread reads the environment can
    // pull the list from under it.
    AudioSystem::PrepareEnvironment();
    dialogs::PrepareDisplayEnvironment();
    // Then the helper threads, before the window layer's library begins loading beside the
    // first steps.
    StartWindowLibraryLoading();
    return RunApplication([]() -> BaseApplication* { return CreateApplication(); });
}
