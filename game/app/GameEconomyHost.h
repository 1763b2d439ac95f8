#pragma once
// The game's answers to the economy: the user manager, the current state, the message
// system, the notices, the front menu's money display, the quest system and the people's
// shelter from the rain; the computer
// airlines' standing, the flights' random events, the animals' pregnancy and the online
// purchase give their least answers until their libraries come.
class EconomyHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
EconomyHost* GetGameEconomyHost();
