#pragma once
// What the graphics library needs of the running application: the event system's tick
// length, timer callbacks and mouse position, the network role, the GUI's texture bytes and
// the window that shows the display device dialog. The application installs its host at
// start-up and removes it at shutdown; tests install fakes.
//
// The defaults are the graphics without an application: a tick is 0.02 s of game time,
// there is no mouse position, timer callbacks are not registered (the callback is freed),
// there is no network role, a part that picks itself is picked, the GUI holds no texture bytes,
// and the device dialog takes
// its initial choice once and gives up at a second showing. Without a game the object
// manager makes and removes the indications' marker objects, and nobody activates them, and
// no camera controller shapes the radar's view (it keeps none: the overlay draws the triangle).
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/EventData.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class DisplayDeviceDialog;
class RadarViewProvider;

class GraphicsHost : public HostDoor<GraphicsHost>
{
public:
    virtual ~GraphicsHost() = default;

    // Game seconds of one timer tick.
    virtual float GetSecondsPerTick() const { return 0.02f; }
    // Registers callback (taking it) under name for every interval-th timer event.
    virtual bool RegisterTimerCallback(const String& name, EventCallback* callback, int32 interval);
    virtual void UnregisterTimerCallback(const String& /*name*/) {}
    // mask 2 client, 4 location service.
    virtual bool HasNetworkMode(uint32 /*mask*/) const { return false; }
    // The event system's current mouse position in window pixels; false (0, 0) without one.
    virtual bool GetMousePosition(int32& x, int32& y) const
    {
        x = y = 0;
        return false;
    }
    // The byte total of the GUI's textures, for the statistics.
    virtual uint32 GetGuiTextureBytes() const { return 0; }
    // Shows the initialised dialog modally until it ends with OK or Cancel; showing counts
    // the dialogs shown before within one choice.
    virtual void RunDisplayDeviceDialog(DisplayDeviceDialog& dialog, uint32 showing);

    // The indications' marker objects. Where the host makes them (with a second id for a
    // linked object) it removes them as well; else the object manager does both and the host
    // activates what was made, with its attachments when recursive.
    virtual bool MakesIndicationObjects() const { return false; }
    virtual void CreateIndicationObject(GameObjectPtr* /*out*/, const WString& /*name*/,
                                        const WString& /*folder*/, uint32 /*id*/, uint32 /*linkedId*/)
    {
    }
    virtual void DestroyIndicationObject(uint32 /*id*/) {}
    virtual void ActivateIndicationObject(const GameObjectPtr& /*object*/, bool /*recursive*/) {}

    // Whether a pick that meets a part picking itself (its PICKATTACHMENTS) gives the part
    // rather than its holder: the game's state decides (the designer agency selects an
    // airplane's parts, the airport only the airplane); without a game, every such part does.
    virtual bool PicksPartItself(const GameObjectPtr& /*part*/) const { return true; }

    // The camera controller that decides the radar overlay's view shape: the camera names
    // itself at its start and takes itself back when it goes; the host keeps it.
    virtual void SetRadarViewProvider(RadarViewProvider* /*provider*/) {}
    virtual RadarViewProvider* GetRadarViewProvider() const { return nullptr; }
};

// The installed host's answers.
float GraphicSecondsPerTick();
bool GraphicRegisterTimerCallback(const String& name, EventCallback* callback, int32 interval);
void GraphicUnregisterTimerCallback(const String& name);
bool GraphicHasNetworkMode(uint32 mask);
bool GraphicMousePosition(int32& x, int32& y);
uint32 GraphicGuiTextureBytes();
