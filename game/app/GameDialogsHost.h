#pragma once
// The game's answers to the dialog engine: the meeting state's fields, the location, the
// change of state and the airplane, rented-route and cabin part lists.
class DialogsHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
DialogsHost* GetGameDialogsHost();
