#pragma once
// The game's answers to the random events: a started event's look on the event-styled objects.
class EventsHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
EventsHost* GetGameEventsHost();
