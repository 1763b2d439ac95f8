/*
 * Makes and owns the application's states, one object for each class. Every named accessor leads
 * to the same template, AccessState, which makes the object on the first call, stores it in a
 * static pointer for its type and registers a callback that can delete it. GetGameStates runs
 * through a table of these accessors, so the objects it lists are the same ones the named
 * accessors return. An exit handler for each type drops the registration and the pointer.
 */
#include "game/app/GameStates.h"

#include <cstdlib>
#include <new>

#include "base/utils/BadAllocation.h"
#include "base/utils/Callback.h"
#include "base/utils/SingletonRegistry.h"
#include "game/app/StateAdAgency.h"
#include "game/app/StateAirplaneEditor.h"
#include "game/app/StateAirplaneVisualisation.h"
#include "game/app/StateAirport.h"
#include "game/app/StateAirportPrivate.h"
#include "game/app/StateCabinEditor.h"
#include "game/app/StateCabinViewer.h"
#include "game/app/StateClient.h"
#include "game/app/StateDSEditor.h"
#include "game/app/StateDebug.h"
#include "game/app/StateDesignAgency.h"
#include "game/app/StateEmpty.h"
#include "game/app/StateGraveyard.h"
#include "game/app/StateLoadGame.h"
#include "game/app/StateLocationService.h"
#include "game/app/StateLogin.h"
#include "game/app/StateLounge.h"
#include "game/app/StateMainMenu.h"
#include "game/app/StateMeeting.h"
#include "game/app/StateNewGame.h"
#include "game/app/StateOmbrix3Test.h"
#include "game/app/StateOutdoor.h"
#include "game/app/StatePerfTest.h"
#include "game/app/StateReplay.h"
#include "game/app/StateRoom.h"
#include "game/app/StateRunway.h"
#include "game/app/StateStressTest.h"
#include "game/app/StateWorldMap.h"

namespace
{
// Returns a reference to the pointer, so that making, forgetting and destroying a state all change
// the same variable. Each T has its own.
template <class T>
T*& StatePointer()
{
    static T* s_pState = nullptr;
    return s_pState;
}

// At process end the registry only forgets the state.
template <class T>
void ForgetState()
{
    // Unregistering reads the pointer, so it must come before the reset. If DestroyState ran
    // earlier, the exit handler passes null here.
    SingletonRegistry::Unregister(StatePointer<T>());
    StatePointer<T>() = nullptr;
}

// The registry's way to delete a state. The pointer is kept in a local because ForgetState clears
// the shared one, and the state is already forgotten while its destructor runs.
template <class T>
void DestroyState()
{
    T* state = StatePointer<T>();
    ForgetState<T>();
    delete state;
}

template <class T>
T* AccessState()
{
    // A static initialiser runs once, so the handler is added on the first call for each T and not
    // again; the comma expression only gives the variable a value.
    static const bool s_exitHandler = (std::atexit(&ForgetState<T>), true);
    (void)s_exitHandler;
    T*& state = StatePointer<T>();
    if (state)
        return state;
    // The pointer is set only after the constructor has returned. A state's constructor must
    // therefore not call its own accessor, which would still find null and start making another.
    state = new (std::nothrow) T();
    if (!state)
        ThrowBadAllocation();
    auto* destroy = NewCallback<FunctionCallbackN<void>>(&DestroyState<T>);
    // A callback the registry did not take is freed here. The state itself stays in use, but the
    // registry then has no means of deleting it.
    if (!SingletonRegistry::Register(state, destroy))
        FreeCallback(destroy);
    return state;
}

// Gives accessors of different return types one common signature, so that they fit in a single
// table. The conversion to the base needs T's full definition, hence the includes of all the state
// headers.
template <class T>
ApplicationState* AccessAsState()
{
    return AccessState<T>();
}

using StateAccessor = ApplicationState* (*)();
// The registration order.
const StateAccessor kStateAccessors[] = {
    &AccessAsState<StateNewGame>,
    &AccessAsState<StateLoadGame>,
    &AccessAsState<StateMainMenu>,
    &AccessAsState<StateReplay>,
    &AccessAsState<StateLogin>,
    &AccessAsState<StateOutdoor>,
    &AccessAsState<StateLocationService>,
    &AccessAsState<StateClient>,
    &AccessAsState<StateDebug>,
    &AccessAsState<StateDSEditor>,
    &AccessAsState<StatePerfTest>,
    &AccessAsState<StateOmbrix3Test>,
    &AccessAsState<StateStressTest>,
    &AccessAsState<StateAirport>,
    &AccessAsState<StateAirportPrivate>,
    &AccessAsState<StateRoom>,
    &AccessAsState<StateWorldMap>,
    &AccessAsState<StateAirplaneEditor>,
    &AccessAsState<StateCabinEditor>,
    &AccessAsState<StateCabinViewer>,
    &AccessAsState<StateLounge>,
    &AccessAsState<StateEmpty>,
    &AccessAsState<StateRunway>,
    &AccessAsState<StateMeeting>,
    &AccessAsState<StateAdAgency>,
    &AccessAsState<StateGraveyard>,
    &AccessAsState<StateDesignAgency>,
    &AccessAsState<StateAirplaneVisualisation>,
};
} // namespace

// The named accessors keep the template inside this file; callers need only the forward
// declarations, and the state's own header when they use its members.
StateNewGame* STATENEWGAME()
{
    return AccessState<StateNewGame>();
}

StateLoadGame* STATELOADGAME()
{
    return AccessState<StateLoadGame>();
}

// Game::SetStateAndLocation sets m_bFromMenu through this accessor, and the flag reaches the
// running menu because the registered state is the same object.
StateMainMenu* STATEMAINMENU()
{
    return AccessState<StateMainMenu>();
}

StateReplay* STATEREPLAY()
{
    return AccessState<StateReplay>();
}

StateLogin* STATELOGIN()
{
    return AccessState<StateLogin>();
}

StateOutdoor* STATEOUTDOOR()
{
    return AccessState<StateOutdoor>();
}

StateLocationService* STATELOCATIONSERVICE()
{
    return AccessState<StateLocationService>();
}

StateClient* STATECLIENT()
{
    return AccessState<StateClient>();
}

StateDebug* STATEDEBUG()
{
    return AccessState<StateDebug>();
}

StateDSEditor* STATEDSEDITOR()
{
    return AccessState<StateDSEditor>();
}

StatePerfTest* STATEPERFTEST()
{
    return AccessState<StatePerfTest>();
}

StateOmbrix3Test* STATEOMBRIX3TEST()
{
    return AccessState<StateOmbrix3Test>();
}

StateStressTest* STATESTRESSTEST()
{
    return AccessState<StateStressTest>();
}

StateAirport* STATEAIRPORT()
{
    return AccessState<StateAirport>();
}

StateAirportPrivate* STATEAIRPORTPRIVATE()
{
    return AccessState<StateAirportPrivate>();
}

StateRoom* STATEROOM()
{
    return AccessState<StateRoom>();
}

StateWorldMap* STATEWORLDMAP()
{
    return AccessState<StateWorldMap>();
}

StateAirplaneEditor* STATEAIRPLANEEDITOR()
{
    return AccessState<StateAirplaneEditor>();
}

StateCabinEditor* STATECABINEDITOR()
{
    return AccessState<StateCabinEditor>();
}

StateCabinViewer* STATECABINVIEWER()
{
    return AccessState<StateCabinViewer>();
}

StateLounge* STATELOUNGE()
{
    return AccessState<StateLounge>();
}

StateEmpty* STATEEMPTY()
{
    return AccessState<StateEmpty>();
}

StateRunway* STATERUNWAY()
{
    return AccessState<StateRunway>();
}

StateMeeting* STATEMEETING()
{
    return AccessState<StateMeeting>();
}

StateAdAgency* STATEADAGENCY()
{
    return AccessState<StateAdAgency>();
}

StateGraveyard* STATEGRAVEYARD()
{
    return AccessState<StateGraveyard>();
}

StateDesignAgency* STATEDESIGNAGENCY()
{
    return AccessState<StateDesignAgency>();
}

StateAirplaneVisualisation* STATEAIRPLANEVISUALISATION()
{
    return AccessState<StateAirplaneVisualisation>();
}

// Calling this makes every listed state that does not exist yet, so whatever the constructors need
// must be ready by then. The pointers are borrowed; the caller must not delete them.
STDvector<ApplicationState*> GetGameStates()
{
    STDvector<ApplicationState*> states;
    // A state left out of the table could still be reached by its named accessor, but
    // Game::AddApplicationStates would not register it.
    for (StateAccessor accessor : kStateAccessors)
        states.push_back(accessor());
    return states;
}
