#pragma once
// The game's 28 states. Each is one object for the whole run, made by its accessor on first
// use and handed to the singleton registry, which deletes it at the end.
#include "base/utils/Types.h"

class ApplicationState;
class StateAdAgency;
class StateAirplaneEditor;
class StateAirplaneVisualisation;
class StateAirport;
class StateAirportPrivate;
class StateCabinEditor;
class StateCabinViewer;
class StateClient;
class StateDebug;
class StateDesignAgency;
class StateDSEditor;
class StateEmpty;
class StateGraveyard;
class StateLoadGame;
class StateLocationService;
class StateLogin;
class StateLounge;
class StateMainMenu;
class StateMeeting;
class StateNewGame;
class StateOmbrix3Test;
class StateOutdoor;
class StatePerfTest;
class StateReplay;
class StateRoom;
class StateRunway;
class StateStressTest;
class StateWorldMap;

StateNewGame* STATENEWGAME();
StateLoadGame* STATELOADGAME();
StateMainMenu* STATEMAINMENU();
StateReplay* STATEREPLAY();
StateLogin* STATELOGIN();
StateOutdoor* STATEOUTDOOR();
StateLocationService* STATELOCATIONSERVICE();
StateClient* STATECLIENT();
StateDebug* STATEDEBUG();
StateDSEditor* STATEDSEDITOR();
StatePerfTest* STATEPERFTEST();
StateOmbrix3Test* STATEOMBRIX3TEST();
StateStressTest* STATESTRESSTEST();
StateAirport* STATEAIRPORT();
StateAirportPrivate* STATEAIRPORTPRIVATE();
StateRoom* STATEROOM();
StateWorldMap* STATEWORLDMAP();
StateAirplaneEditor* STATEAIRPLANEEDITOR();
StateCabinEditor* STATECABINEDITOR();
StateCabinViewer* STATECABINVIEWER();
StateLounge* STATELOUNGE();
StateEmpty* STATEEMPTY();
StateRunway* STATERUNWAY();
StateMeeting* STATEMEETING();
StateAdAgency* STATEADAGENCY();
StateGraveyard* STATEGRAVEYARD();
StateDesignAgency* STATEDESIGNAGENCY();
StateAirplaneVisualisation* STATEAIRPLANEVISUALISATION();

// All 28 through their accessors, in the order the application registers them.
STDvector<ApplicationState*> GetGameStates();
