#pragma once
// The process-wide audio system on top of the audio device: volumes and settings, sounds
// by folder and name, one-shot effects and speech, the named sounds, the pause rule, the
// music list with its fade, the listener, the sounds of game objects and the environment
// sounds of a location. Every operation does nothing and answers 0 or false while audio
// is off, so callers need not test for it.
//
// Threads: main thread only, except OnDeviceNotify, which the streaming thread calls; it
// only records the event, and the next music update acts on it on the main thread.
#include <atomic>
#include <list>
#include <set>
#include <unordered_map>

#include "base/utils/EventData.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Callback.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"

class AudioDevice;
class AudioSound;
class XMLFile;
namespace win32
{
struct WindowObject;
}

// Volumes as whole percentages, read directly by other systems.
extern uint32 MusicVolumePercent;
extern uint32 SoundVolumePercent;
extern uint32 SpeechVolumePercent;
// Seconds a music fade lasts; 3 at start and again whenever a title starts.
extern float MusicFadeDuration;

// A volume (1 = full) as a percentage, truncated. Volumes outside [0, 1] are clamped, so
// a negative volume is silence rather than a huge unsigned gain.
uint32 VolumeToPercent(float volume);
// A volume limited to [0, 1].
float ClampVolume(float volume);

// The length of v from the leading seven mantissa bits of its square: never longer than
// the true length and at most 0.4% shorter.
float FastVectorLength(const NiPoint3& v);

enum MusicState : int32
{
    MusicStateIdle = 0,
    MusicStatePlayingShuffled = 1,
    MusicStatePlayingInOrder = 2,
    MusicStateFadingOut = 4,
};

enum MusicMode : int32
{
    MusicModeNone = 0,
    MusicModeShuffle = 1,
    MusicModeInOrder = 2,
};

enum NamedSound : int32
{
    NamedSoundRain = 0,
    NamedSoundStorm,
    NamedSoundThunder,
    NamedSoundThunderAggressive,
    NamedSoundWaterfall,
    NamedSoundBirds1,
    NamedSoundBirds2,
    NamedSoundPhoto,
    NamedSoundBuildObject,
    NamedSoundBuildPlant,
    NamedSoundMouseClick,
    NamedSoundMissionObjectiveOk,
    NamedSoundAnesthesiaShot,
    NamedSoundCount
};

// The data name of a named sound; empty for an index outside the table.
WString GetNamedSoundName(int32 index);

enum OneShotType : int32
{
    OneShotEffect = 0, // gain from the sound volume
    OneShotVoice = 1,  // gain given by the caller
    OneShotSpeech = 2, // gain from the speech volume, reserved voice, replaces the last speech
};

// The sounds of one game object.
struct ObjectSoundRecord
{
    std::unordered_map<HashKey, uint32> sounds;
    uint32 loopSound = 0;
};

class AudioSystem : public Singleton<AudioSystem>
{
public:
    using SpeechEndedCallback = Callback1Param<void, uint32>;

    static constexpr int32 kMusicListWarningSize = 70;
    static constexpr int32 kLocationListWarningSize = 50;
    static constexpr float kMusicDuckRecoverySeconds = 2.0f;
    static constexpr float kSpeechMusicDim = 0.5f;

    AudioSystem();
    ~AudioSystem() override;

    // --- process-wide set-up, written by the application ------------------------------
    static void SetWindowHandle(win32::WindowObject* window) { s_pWindow = window; }
    static win32::WindowObject* GetWindowHandle() { return s_pWindow; }
    // The audio folders of the start-up definition, filled by the configuration read.
    // The output opened on a thread of its own ahead of Initialize, which takes it;
    // an output that no Initialize took is closed by DiscardEarlyOutput.
    static void OpenOutputEarly();
    static void DiscardEarlyOutput();
    // The audio library's variables, set before the program's first thread and taken back
    // after its start-up's last helper (OpenALAudioDevice::PrepareEnvironment).
    static void PrepareEnvironment();
    static void ReleaseEnvironment();
    static WStringList& GetAudioFolderList();
    // The folders the sound file index scans: the list sorted, without duplicates.
    static const std::set<WString>& GetAudioFolderSet();

    // --- lifecycle -----------------------------------------------------------------------
    bool Initialize();
    void Shutdown();
    void ResetForLocation();
    bool InitMusic() { return true; }
    bool InitSound() { return true; }
    bool IsInitialized() const { return m_Initialized; }
    AudioDevice* GetDevice() const { return m_Device; }

    // --- settings and volumes ---------------------------------------------------------
    bool LoadSettings();
    void SetSoundVolume(float volume);
    void SetSpeechVolume(float volume);
    void ApplyMusicVolume(float gain);

    // --- sounds by handle -------------------------------------------------------------
    uint32 CreateSound(const WString& name, const WString& folder, int32 flags);
    void PlaySound(uint32 handle, bool loop, bool keepDuringPause);
    void ReleaseSound(uint32 handle);
    void DestroySound(uint32 handle);
    void SetSoundGain(uint32 handle, float gain);
    void AddToResumeList(uint32 handle);
    void ReleaseAllSounds();

    // --- one-shot and named sounds -------------------------------------------------------
    void PlayOneShotSound(const WString& name, const WString& folder, int32 type, float volume);
    void PlayNamedSound(int32 index, bool loop, bool keepDuringPause, float volumeFactor);
    void CreateNamedSounds();
    uint32 GetNamedSoundHandle(int32 index) const;
    // False for a handle without a sound.
    bool IsSoundPlaying(uint32 handle) const;

    // --- the message boxes' sound -----------------------------------------------------------
    // Releases the current message sound, then makes the sound of path (a folder below the
    // audio folders and a file name, its extension optional) current and plays it once at
    // the speech volume, whether or not a camera has placed the listener and during a pause.
    // Its handle; 0 (and none current) when audio is off or the file is unknown.
    uint32 PlayMessageSound(const WString& path);
    void ReleaseMessageSound();

    // --- periodic work ------------------------------------------------------------------
    bool UpdateOneShotSounds(const EventData& event);
    bool UpdatePauseState();
    bool UpdateAllSounds(const EventData& event);
    bool UpdateMusicAndCam(const EventData& event);
    // The device's sink; called on the streaming thread.
    void OnDeviceNotify(int32 code, int32 value);

    // --- music ----------------------------------------------------------------------------
    void SetMusicList(const WStringList& titles);
    void GetMusicList(WStringList& out) const;
    bool PlayMusic(bool fadeFirst, uint32 index, bool inOrder);
    bool StopMusic(bool fade);
    uint32 NextMusicIndex(bool random);
    // The music list goes on in order from its first title.
    void RewindMusicList() { m_MusicIndex = 0; }
    WString GetSoundFilePath(const WString& name, const WString& folder) const;
    // A short sound lowers the music: its gain is multiplied by level (0 to 1) at once and
    // rises back to full over kMusicDuckRecoverySeconds of the fade clock. A second call
    // starts over from its own level. Nothing while audio is off.
    void DuckMusic(float level);
    // The factor the music gain carries now: 1 when the music is not lowered.
    float GetMusicDuckFactor();
    // While speech plays the music is dimmed to kSpeechMusicDim: from the first one-shot
    // speech until the one-shot check has released the last.
    bool IsMusicDimmedForSpeech() const { return m_bMusicDimmedForSpeech; }
    float GetMusicDimFactor() const { return m_bMusicDimmedForSpeech ? kSpeechMusicDim : 1.0f; }

    // --- the location's audio block -------------------------------------------------------
    bool Load(XMLFile& file, int32 version);
    void Save(XMLFile& file);

    // --- object and environment sounds ----------------------------------------------------
    bool RegisterObjectSounds(GameObjectPtr object);
    void UnregisterObjectSounds(uint32 objectId);
    uint32 GetObjectSound(uint32 objectId, HashKey key) const;
    ObjectSoundRecord* GetObjectSoundRecord(uint32 objectId) const;
    bool PlayObjectSound(GameObjectPtr object, uint32 handle, bool loop);
    bool IsObjectAudible(GameObjectPtr object, const NiPoint3& listener) const;
    bool InitObjectSound(uint32 handle, GameObjectPtr object);
    bool UpdateObjectSoundPosition(AudioSound& sound, GameObjectPtr object);
    void UpdateEnvironmentSounds(float listenerHeight);
    // Leaving a state: the environment sound playing is released and forgotten; the next
    // update starts the one the place wants.
    void ReleaseEnvironmentSound();
    // How far the camera is under the water (above zero under it): the underwater sounds
    // take the environment sound's place.
    void SetUnderwaterDepth(float depth) { m_UnderwaterDepth = depth; }
    void SetEnvironmentSoundList(const WStringList& names);
    void GetEnvironmentSoundList(WStringList& out) const;
    void GetUnderwaterSoundList(WStringList& out) const;
    // The gain factor of environment sounds at a listener height.
    float GetEnvironmentHeightFactor(float height) const;

    // --- fields read and written by other systems -----------------------------------------
    AudioDevice* m_Device = nullptr;
    WStringList m_AllMusicTitles;
    uint32 m_MusicIndex = 0;
    WStringList m_MusicList;
    int32 m_MusicState = MusicStateIdle;
    int32 m_MusicMode = MusicModeNone;
    WStringList m_AllEnvironmentSounds;
    WStringList m_EnvironmentSoundNames;
    uint32 m_EnvironmentSound = 0;
    WStringList m_UnderwaterSoundNames;
    uint32 m_UnderwaterSound = 0;
    NiPoint3 m_ListenerPosition;
    bool m_ListenerValid = false;
    bool m_Initialized = false;
    bool m_Paused = false;
    bool m_WasPaused = false;
    float m_UnderwaterDepth = 0.0f;
    int32 m_VoiceCount = 12;
    STDvector<uint32> m_ResumeList;

    struct NamedSoundRecord
    {
        float factor = 0.0f;
        uint32 handle = 0;
    };
    NamedSoundRecord m_NamedSounds[NamedSoundCount];
    std::unordered_map<uint32, ObjectSoundRecord*> m_ObjectSounds;
    std::list<uint32> m_OneShotSounds;
    uint32 m_SpeechSound = 0;
    uint32 m_MessageSound = 0;

    // The applied settings of "audiosettings".
    float m_SoundMinDistance = 120.0f;
    float m_SoundMaxDistance = 3400.0f;
    float m_MusicMinVolumeHeight = 1500.0f;
    float m_MusicMaxVolumeHeight = 3000.0f;
    float m_MusicMinVolumeFactor = 0.5f;
    float m_EnvironmentSoundMinVolumeHeight = 3000.0f;
    float m_EnvironmentSoundMaxVolumeHeight = 1500.0f;
    float m_EnvironmentSoundMinVolumeFactor = 0.25f;
    float m_EnvironmentSoundVolumeFactor = 1.0f;

    // Owned; set by the dialog window, called with the handle when a speech ends.
    SpeechEndedCallback* m_SpeechEndedCallback = nullptr;
    // Takes the callback (the one before is freed); null only frees it.
    void SetSpeechEndedCallback(SpeechEndedCallback* callback);
    // Frees the callback while it is still this one (its owner is going).
    void ForgetSpeechEndedCallback(const SpeechEndedCallback* callback);

private:
    // The music fade clock (process-wide, like the fade duration).
    struct FadeClock
    {
        bool idle = true;
        bool started = false;
        uint32 startTime = 0;
        bool reciprocalTaken = false;
        float reciprocal = 0.0f;
    };

    bool StartTitle(const WString& title);
    void HandleMusicFinished();
    void UnregisterHandlers();
    AudioSound* FindSound(uint32 handle) const;
    static void RemoveFromList(STDvector<uint32>& list, uint32 handle);
    // The audio host's clock.
    static uint32 NowMilliseconds();
    // A value in [0, 32767] from the audio system's own generator, apart from the game's.
    static uint32 Rand15();

    // A one-shot speech is listed, so the music plays dimmed.
    bool m_bMusicDimmedForSpeech = false;
    // The music's lowering: the level it was lowered to (1: not lowered) and when.
    float m_MusicDuckLevel = 1.0f;
    uint32 m_MusicDuckStart = 0;

    // Set by OnDeviceNotify on the streaming thread, taken by the music update.
    std::atomic<bool> m_bMusicFinishedPending{false};

    static inline win32::WindowObject* s_pWindow = nullptr;
    static FadeClock s_FadeClock;
};

AudioSystem* AUDIOSYSTEM();
