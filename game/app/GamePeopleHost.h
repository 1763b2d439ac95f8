#pragma once
// The game's answers to the people's controllers: the cabin viewer seats the passengers while
// it is shown; the user manager answers the staff.
class PeopleHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
PeopleHost* GetGamePeopleHost();
