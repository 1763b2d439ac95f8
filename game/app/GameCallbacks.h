#pragma once
// The game's callbacks into lower rooms that are not the object model's: the error
// system's listeners, the developer object browser's pick, and the menus placed in the
// scene each frame.
class NiCamera;

// The game's listeners on the error system.
void InstallGameErrorListeners();
// The object browser's pick selects the editor's object in the game.
void BindObjectBrowser();
// While the GUI manager takes input: the object pie menu's and the airport pie menu's lines
// to their objects, drawn in the open scene for the camera.
void PlaceScenePieMenus(NiCamera* camera);
