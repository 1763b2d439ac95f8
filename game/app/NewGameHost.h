#pragma once
// What a new game and the placing of the user's objects need of the application and its
// windows: the choices of the avatar creation and the free-play selection, and the
// location the start-game command enters.

// Installs the user manager's world host and the start-game command's hook at start-up.
void InstallNewGameHost();
