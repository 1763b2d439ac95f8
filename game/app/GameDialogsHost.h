#pragma once
// The game's answers to the dialog engine: the meeting state's fields, the location, the
// change of state, the airplane and rented-route lists, the configurator's purchase, the cabin
// editor's cabin and the cabin part and texture lists.
class DialogsHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
DialogsHost* GetGameDialogsHost();
