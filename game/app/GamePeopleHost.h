#pragma once
// The game's answers to the people's controllers: the cabin viewer seats the passengers while
// it is shown; the record system, the current state, the user manager, the message system,
// the notices and the quest system answer the rest.
class PeopleHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
PeopleHost* GetGamePeopleHost();
