#pragma once
// What the AI needs of the rooms above it: the event system's tick length, action lines
// and input handlers; the terrain's extent, the scene weather (its fog, light colours,
// wind, rain, flashes and bolts), the grass wind and the weather sounds; and whether an
// actor walks a path. The application installs its host at start-up; tests install
// recording doubles.
//
// The defaults are the AI without those rooms: a tick is 0.02 s of game time, action lines
// are dropped, handlers are not registered (the callback is freed), the terrain has no
// extent, nothing reaches the scene, the grass or the audio, no weather sound plays, the
// scene settings read as their defaults, an object has a path while its stored one has
// more than one point, and the path-finding library's entry is the one linked in.
#include "base/utils/EventData.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class GameObjectPtr;
class iErrorHandler;
class PathEngineRoot;

// The scene weather's fog and light settings that locations store with the weather.
struct SceneWeatherSettings
{
    float fogStartMin = 0.0f;
    float fogStartMax = 20000.0f;
    float fogEndMin = 4000.0f;
    float fogEndMax = 40000.0f;
    float fogDensityMin = 0.0f;
    float fogDensityMax = 1.0f;
    bool fogMode = false; // linear when set, exponential when not
    float fogBaseColor[3] = {1.0f, 1.0f, 1.0f};
    float ambientColors[3][3] = {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
    float diffuseColors[3][3] = {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
};

class AIHost : public HostDoor<AIHost>
{
public:
    virtual ~AIHost() = default;

    // Game seconds of one timer tick.
    virtual float GetSecondsPerTick() const { return 0.02f; }
    // Writes "action:" + text to the event log when one is open.
    virtual void LogAction(const String& /*text*/) {}
    // Registers callback (taking it) under name, as the event system's RegisterCallback.
    virtual bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key,
                                  int32 modifier, uint16 interval, uint16 level);
    // Removes the handlers of that name and type.
    virtual bool UnregisterCallback(int32 /*type*/, const String& /*name*/) { return false; }

    virtual float GetTerrainExtent() const { return 0.0f; }
    // The scene weather's device part, as after a device reset.
    virtual void InitSceneDevice() {}
    virtual void SetSceneTemperature(float /*degrees*/) {}
    virtual void SetSceneWeather(float /*weather*/) {}
    // While the scene weather is active: its wind, its wind modifier (strength × 160) and
    // the grass wind.
    virtual void SetSceneWind(float /*strength*/, float /*direction*/) {}
    virtual void SetSceneIntensity(float /*intensity*/) {}
    // Stores the precipitation flag and switches the emitters when it changes.
    virtual void SetScenePrecipitation(bool /*on*/) {}
    virtual void SetSceneFlash(bool /*on*/, float /*intensity*/) {}
    // Adds a bolt from (x, y, the scene's bolt height) to (x2, y2, z2) when the scene has
    // lightning.
    virtual void AddSceneBolt(float /*x*/, float /*y*/, float /*x2*/, float /*y2*/, float /*z2*/) {}
    virtual void GetSceneSettings(SceneWeatherSettings& out) const { out = SceneWeatherSettings(); }
    // Also sets the device's fog table mode from fogMode.
    virtual void SetSceneSettings(const SceneWeatherSettings& /*settings*/) {}
    // Weather sound slots are the audio system's named sounds (0 rain, 2 thunder, 3 near thunder).
    virtual bool IsWeatherSoundPlaying(int32 /*slot*/) const { return false; }
    virtual void PlayWeatherSound(int32 /*slot*/, bool /*loop*/, bool /*keepDuringPause*/, float /*volume*/) {}
    virtual void ReleaseWeatherSound(int32 /*slot*/) {}

    // Whether the object walks a path; the default reads its stored path.
    virtual bool HasPath(const GameObjectPtr& object) const { return HasStoredPath(object); }
    static bool HasStoredPath(const GameObjectPtr& object);

    // The path-finding library's entry: root is the library's root reporting to the handler,
    // or none. False when the library has no entry, which the collision world reports as a
    // library that failed to load. The default makes one root for the process and hands it
    // out again, so that handles the game objects still hold stay the library's to free.
    virtual bool OpenPathLibrary(iErrorHandler* handler, PathEngineRoot*& root);
};

// The installed host's answers.
float AISecondsPerTick();
void AILogAction(const String& text);
bool AIRegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key, int32 modifier,
                        uint16 interval, uint16 level);
bool AIUnregisterCallback(int32 type, const String& name);
