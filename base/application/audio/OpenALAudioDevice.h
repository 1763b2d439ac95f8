#pragma once
// The audio device on OpenAL: opens the first enumerated output device, carries out the
// sound commands on the slots' sources, attenuates positional sounds and plays the music.
// Without an output it says why in one console record (the audio system's and the start-up's
// debug records report the failure; a start without sound goes on, so it is no error); the
// output libraries' own messages are kept off standard error.
#include "base/application/audio/AudioDevice.h"
#include "base/utils/Types.h"

struct AudioDeviceInfo
{
    String name;            // the output device's specifier
    uint32 sourceCount = 0; // sources it could create, at most 512
    uint32 eaxFlags = 0;    // recorded, never read
    uint32 emulatedEaxFlags = 0;
    int32 majorVersion = 0;
    int32 minorVersion = 0;
    bool isDefault = false;
};

class OpenALSound;

class OpenALAudioDevice : public AudioDevice
{
public:
    OpenALAudioDevice();
    ~OpenALAudioDevice() override;

    void GenSource(SourceSlot& slot) override;
    void DeleteSource(SourceSlot& slot) override;
    AudioSound* NewSound() override;
    AudioSound* CloneSound(int32 handle, int32 flags) override;
    bool Initialize(int32 unused, NotifyCallback* sink) override;
    void Shutdown() override;
    void Command(int32 code, int32 handle) override;
    int32 GetMaxSources() override;
    bool SetListenerVelocity(float x, float y, float z, int32 unused) override;
    bool SetListenerPosition(float x, float y, float z, int32 unused) override;
    bool SetListenerOrientation(float atX, float atY, float atZ, float upX, float upY, float upZ,
                                int32 unused) override;
    bool SetDistanceScale(float scale, int32 unused) override;
    bool SetDopplerFactor(float factor, int32 unused) override;
    bool SetDistanceFactor(float factor, int32 unused) override;
    bool SetMusic(const WString& path) override;
    void PlayMusic() override;
    void ReleaseMusic() override;
    int32 PauseMusic(bool pause) override;
    void SetMusicOffset(int32 bytes) override;
    int32 GetMusicOffset() override;
    float GetMusicGain() override;
    void SetMusicGain(float gain) override;
    bool IsMusicPlaying() override;
    int32 GetStatus() override { return 0; }

    // Starts opening the output on a thread of its own, early in the start-up; the next
    // Initialize takes it, waiting when it is not done yet, and reports as it would have.
    // Without it Initialize opens the output itself. A second start before that is ignored.
    static void StartOpeningOutput();
    // Closes an output opened early that no Initialize took (waiting for it first).
    static void DiscardEarlyOutput();
    // Sets the variables the audio library reads (see QuietOutputLibraries and the null
    // output's period) once for the whole start-up: call before the program starts any
    // thread, since a variable added while another thread reads the environment can pull
    // the list from under it. The output's opening then changes nothing there, nor does a
    // further call while they are set. Release takes them back, once no other thread of the
    // start-up is left to read them.
    static void PrepareEnvironment();
    static void ReleaseEnvironment();

    const STDvector<AudioDeviceInfo*>& GetDeviceList() const { return m_DeviceList; }
    float GetReferenceDistance() const { return m_fReferenceDistance; }
    float GetDistanceFactor() const { return m_fDistanceFactor; }

private:
    void Execute(int32 code, int32 handle);
    void CommandPlay(OpenALSound& sound, SourceSlot& slot);
    void FreeSlot(SourceSlot& slot);

    STDvector<AudioDeviceInfo*> m_DeviceList;
    int32 m_iSelected = 0;
    float m_fReferenceDistance = 1.0f;
    float m_fDistanceFactor = 1.0f;
    // The listener as last handed to the output: the audio system sets it every frame, and
    // an unchanged listener is not sent again. Forgotten whenever the output opens or closes.
    float m_afListenerPosition[3] = {};
    float m_afListenerOrientation[6] = {};
    bool m_bListenerPositionSent = false;
    bool m_bListenerOrientationSent = false;
};

// Fills list with the output devices, each opened once to count its sources.
void EnumerateOutputDevices(STDvector<AudioDeviceInfo*>& list);
// Names of the extensions by index (0 to 14); "" for any other index.
const char* GetExtensionName(int32 index);
// Sets the rolloff of a positional sound from its distance to the listener.
void UpdateRolloffFactor(const AudioSound& sound, const OpenALAudioDevice& device, uint32 source);
// One line on the debugger output for the five OpenAL error codes; nothing otherwise.
void ReportOpenALError(int32 code);
