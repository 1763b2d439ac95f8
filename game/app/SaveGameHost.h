#pragma once
// What the user manager's save games need of the application: entering the state and
// location a loaded save game names, so that the state's entry loads both again.

// Installs the hook at start-up.
void InstallSaveGameHost();
