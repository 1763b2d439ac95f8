#pragma once
// The game's answers to the airline: whether the current state is one of the game's, the AI
// set-up's controllers of the people, events and economy, the terraform tool's hold on the
// terrain's clock, the night's locations and day-change window, the bookings on the balance,
// the quest system's folder for the event quests, and a landed flight evaluated once all its
// passengers have reported. The error boxes keep the host's defaults.
class AirlineHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
AirlineHost* GetGameAirlineHost();
