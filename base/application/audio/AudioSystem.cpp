#include "base/application/audio/AudioSystem.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <random>

#include "base/ai/AITime.h"
#include "base/ai/SoundKeys.h"
#include "base/application/audio/AudioDevice.h"
#include "base/application/audio/AudioHost.h"
#include "base/application/audio/AudioSound.h"
#include "base/application/audio/OpenALAudioDevice.h"
#include "base/application/audio/SoundFileIndex.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/IniFile.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "engine/main/EngineSqrtTable.h"

uint32 MusicVolumePercent = 0;
uint32 SoundVolumePercent = 0;
uint32 SpeechVolumePercent = 0;
float MusicFadeDuration = 3.0f;

AudioSystem::FadeClock AudioSystem::s_FadeClock;

namespace
{
const char16_t* const kLogSource = u"Source\\Audio";
const char* const kMusicFolder = "music";

const char* const kHandlerMusic = "AudioSystem::UpdateMusicAndCam";
const char* const kHandlerSounds = "AudioSystem::UpdateAllSounds";
const char* const kHandlerOneShots = "AudioSystem::UpdateOneShotSounds";

const char16_t* const kNamedSoundNames[NamedSoundCount] = {
    u"rain",       u"storm",      u"thunder",    u"thunderaggressive",  u"waterfall",
    u"birds1",     u"birds2",     u"photo",      u"buildobject",        u"buildplant",
    u"mouseclick", u"missionobjectiveok",        u"anesthesiashot",
};

// Creation flags as the device expects them; bit 0 makes object sounds positional.
constexpr int32 kPlainSoundFlags = 16;
constexpr int32 kObjectSoundFlags = 49;
constexpr int32 kScaledObjectSoundFlags = 51;

float PercentToGain(uint32 percent)
{
    return static_cast<float>(percent) * 0.01f;
}

using AudioHandler = MethodCallback1Param<AudioSystem, bool, const EventData&>;

// The settings keys in reading order, with the field each one sets.
struct SettingKey
{
    const char* name;
    float AudioSystem::*field;
};
const SettingKey kSettingKeys[] = {
    {"soundmindistance", &AudioSystem::m_SoundMinDistance},
    {"soundmaxdistance", &AudioSystem::m_SoundMaxDistance},
    {"musicminvolumeheight", &AudioSystem::m_MusicMinVolumeHeight},
    {"musicmaxvolumeheight", &AudioSystem::m_MusicMaxVolumeHeight},
    {"musicminvolumefactor", &AudioSystem::m_MusicMinVolumeFactor},
    {"environmentsoundminvolumeheight", &AudioSystem::m_EnvironmentSoundMinVolumeHeight},
    {"environmentsoundmaxvolumeheight", &AudioSystem::m_EnvironmentSoundMaxVolumeHeight},
    {"environmentsoundminvolumefactor", &AudioSystem::m_EnvironmentSoundMinVolumeFactor},
    {"environmentsoundvolumefactor", &AudioSystem::m_EnvironmentSoundVolumeFactor},
};

bool ParseFloat(const String& text, float& out)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end)
        return false;
    out = value;
    return true;
}

String IndexedTag(const char* prefix, std::size_t index)
{
    String tag(prefix);
    tag += std::to_string(index).c_str();
    return tag;
}

// Reads "<prefix>0", "<prefix>1", ... up to the first missing tag, with the name of every
// non-empty value. Past warnAfter entries each further one is reported.
template <class OnValue>
void ReadIndexedTags(XMLFile& file, const char* prefix, int32 warnAfter, const char16_t* warning, int32 line,
                     OnValue onValue)
{
    for (std::size_t index = 0;; ++index)
    {
        String value;
        if (!file.Read<String>(IndexedTag(prefix, index).c_str(), &value, true))
            return;
        if (!value.empty())
            onValue(ToWide(value));
        if (warnAfter >= 0 && index >= static_cast<std::size_t>(warnAfter))
            ErrorAt(kLogSource, line)->WriteDebug(warning);
    }
}

void WriteIndexedTags(XMLFile& file, const char* prefix, const WStringList& values)
{
    for (std::size_t index = 0; index < values.size(); ++index)
        XML::Write<String>(IndexedTag(prefix, index).c_str(), file, ToNarrow(values[index]));
}

void CopyListIfAny(const WStringList& list, WStringList& out)
{
    if (list.empty())
        return;
    out.assign(list.begin(), list.end());
}

bool FindObject(uint32 id, GameObjectPtr& out)
{
    return GameObjectManager::GetInstance()->GetObject(id, &out);
}

template <class T>
bool ReadVariable(const GameObjectPtr& object, HashKey key, T& out)
{
    if (!object->HasVariable<T>(key))
        return false;
    out = object->GetVariable<T>(key);
    return true;
}

NiPoint3 PointVariable(const GameObjectPtr& object, HashKey key)
{
    NiPoint3 value;
    ReadVariable(object, key, value);
    return value;
}
} // namespace

// --- free functions ----------------------------------------------------------------------

float ClampVolume(float volume)
{
    // NaN counts as silence.
    if (!(volume > 0.0f))
        return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
}

uint32 VolumeToPercent(float volume)
{
    return static_cast<uint32>(static_cast<int64>(ClampVolume(volume) * 100.0f));
}

WString GetNamedSoundName(int32 index)
{
    if (index < 0 || index >= NamedSoundCount)
        return WString();
    return WString(kNamedSoundNames[index]);
}

float FastVectorLength(const NiPoint3& v)
{
    const float square = v.x * v.x + v.y * v.y + v.z * v.z;
    const uint32 bits = std::bit_cast<uint32>(square);
    if (bits == 0)
        return 0.0f;
    const int32 exponent = static_cast<int32>((bits >> 23) & 0xFF) - 127;
    const uint32 index = ((exponent & 1) ? 128u : 0u) + ((bits >> 16) & 0x7F);
    // An arithmetic shift halves the exponent rounding toward minus infinity.
    const uint32 resultExponent = static_cast<uint32>((exponent >> 1) + 127);
    return std::bit_cast<float>((resultExponent << 23) | GetEngineSqrtTable()[index]);
}

AudioSystem* AUDIOSYSTEM()
{
    return AudioSystem::Instance();
}

// --- process-wide set-up -------------------------------------------------------------------

WStringList& AudioSystem::GetAudioFolderList()
{
    static WStringList s_list;
    return s_list;
}

namespace
{
std::set<WString>& AudioFolderSet()
{
    static std::set<WString> s_set;
    return s_set;
}
} // namespace

const std::set<WString>& AudioSystem::GetAudioFolderSet()
{
    return AudioFolderSet();
}

uint32 AudioSystem::NowMilliseconds()
{
    return AudioHost::Get()->GetMilliseconds();
}

uint32 AudioSystem::Rand15()
{
    static std::minstd_rand s_generator;
    return static_cast<uint32>(s_generator() >> 8) & 0x7FFFu;
}

// --- lifecycle ------------------------------------------------------------------------------

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem()
{
    Shutdown();
}

bool AudioSystem::Initialize()
{
    if (m_Initialized)
        return true;
    if (!s_pWindow || GetAudioFolderList().empty())
        return false;

    LoadSettings();
    for (const WString& folder : GetAudioFolderList())
        AudioFolderSet().insert(folder);
    SoundFileIndex::Build(AudioFolderSet(), STDvector<int32>{SoundTypeOgg, SoundTypeWav});

    // A device left by a failed earlier attempt is replaced.
    delete m_Device;
    m_Device = new OpenALAudioDevice();
    using Sink = MethodCallback2Param<AudioSystem, void, int32, int32>;
    NotifyCallback* sink = NewCallback<Sink>(this, &AudioSystem::OnDeviceNotify);
    if (!m_Device->Initialize(0, sink))
    {
        FreeCallback(sink);
        ErrorAt(kLogSource, 154)->Debug(u"Couldn't initialize audio module.");
        return false;
    }

    EventSystem* events = EVENTSYSTEM();
    events->RegisterCallback(kHandlerMusic, NewCallback<AudioHandler>(this, &AudioSystem::UpdateMusicAndCam),
                             evtTimer, 0, 0, 1, 3);
    events->RegisterCallback(kHandlerSounds, NewCallback<AudioHandler>(this, &AudioSystem::UpdateAllSounds),
                             evtTimer, 0, 0, 1, 0);
    events->RegisterCallback(kHandlerOneShots,
                             NewCallback<AudioHandler>(this, &AudioSystem::UpdateOneShotSounds), evtTimer, 0, 0,
                             13, 3);

    m_Device->AllocateSources(m_VoiceCount);

    const auto listFolder = [](const char* alias, WStringList& out) {
        out.clear();
        SoundFileMap files;
        if (SoundFileIndex::GetFolder(FolderRegistry::GetFolderNarrow(alias), files))
        {
            for (const auto& [name, entry] : files)
                out.push_back(name);
        }
    };
    listFolder(kMusicFolder, m_AllMusicTitles);
    listFolder("environment", m_AllEnvironmentSounds);

    m_Initialized = true;
    CreateNamedSounds();
    return true;
}

void AudioSystem::UnregisterHandlers()
{
    // At teardown the event system may be gone already; it then holds no handlers.
    if (!EventSystem::Exists())
        return;
    EventSystem* events = EVENTSYSTEM();
    events->UnregisterCallback(evtTimer, kHandlerMusic);
    events->UnregisterCallback(evtTimer, kHandlerSounds);
    events->UnregisterCallback(evtTimer, kHandlerOneShots);
}

void AudioSystem::Shutdown()
{
    ReleaseAllSounds();
    m_MusicMode = MusicModeNone;
    m_MusicState = MusicStateFadingOut;
    m_MusicDuckLevel = 1.0f;
    if (m_Device)
    {
        delete m_Device;
        m_Device = nullptr;
    }
    if (m_Initialized)
        UnregisterHandlers();
    AudioFolderSet().clear();
    SoundFileIndex::Clear();
    m_EnvironmentSoundNames.clear();
    m_UnderwaterSoundNames.clear();
    m_MusicList.clear();
    m_EnvironmentSound = 0;
    m_UnderwaterSound = 0;
    m_MusicIndex = 0;
    if (m_SpeechEndedCallback)
    {
        FreeCallback(m_SpeechEndedCallback);
        m_SpeechEndedCallback = nullptr;
    }
    for (NamedSoundRecord& record : m_NamedSounds)
        record = NamedSoundRecord();
    s_FadeClock.idle = true;
    s_FadeClock.started = false;
    m_bMusicFinishedPending.store(false);
    m_ListenerValid = false;
    m_Initialized = false;
    m_Paused = false;
    m_WasPaused = false;
}

void AudioSystem::ResetForLocation()
{
    ReleaseAllSounds();
    m_MusicList.clear();
    m_EnvironmentSoundNames.clear();
    m_UnderwaterSoundNames.clear();
    m_EnvironmentSound = 0;
    m_UnderwaterSound = 0;
    m_ListenerPosition = NiPoint3(-100000.0f, -100000.0f, -100000.0f);
    m_ListenerValid = false;
    m_MusicIndex = 0;
    CreateNamedSounds();
}

// --- settings and volumes -------------------------------------------------------------------

bool AudioSystem::LoadSettings()
{
    IniFile ini(false);
    if (!ini.Load(u"init\\audiosettings.ini", false))
        return true;
    for (const SettingKey& key : kSettingKeys)
    {
        if (!ini.SetKey(key.name) || ini.GetItemCount(key.name) < 1)
            continue;
        float value = 0.0f;
        if (ParseFloat(ini.GetItem(0), value))
            this->*key.field = value;
        else
            ErrorAt(kLogSource, __LINE__)
                ->DebugFormat(u"audiosettings: # is not a number, the default stays", key.name);
    }
    if (m_SoundMinDistance < 0.0f)
        m_SoundMinDistance = 0.0f;
    if (m_SoundMinDistance > m_SoundMaxDistance)
        m_SoundMaxDistance = m_SoundMinDistance;
    return true;
}

void AudioSystem::SetSoundVolume(float volume)
{
    volume = ClampVolume(volume);
    SoundVolumePercent = VolumeToPercent(volume);
    if (!m_Device)
        return;
    for (const uint32 handle : m_ResumeList)
    {
        if (AudioSound* sound = FindSound(handle))
            sound->SetGain(volume);
    }
    const int32 slots = m_Device->GetSlotCount();
    for (int32 i = 0; i < slots; ++i)
    {
        const uint32 handle = static_cast<uint32>(m_Device->GetSlot(i).handle);
        if (handle == 0 || handle == m_SpeechSound)
            continue;
        AudioSound* sound = FindSound(handle);
        if (!sound)
            continue;
        sound->SetGain(volume);
        if (volume <= 0.0f && sound->HasStateFlag(SoundStateLooping))
        {
            AddToResumeList(handle);
            sound->Pause();
        }
    }
    for (const auto& [id, record] : m_ObjectSounds)
    {
        for (const auto& [key, handle] : record->sounds)
        {
            if (AudioSound* sound = FindSound(handle))
                sound->SetGain(volume);
        }
    }
    for (const NamedSoundRecord& record : m_NamedSounds)
    {
        if (AudioSound* sound = FindSound(record.handle))
            sound->SetGain(record.factor * volume);
    }
}

void AudioSystem::SetSpeechVolume(float volume)
{
    volume = ClampVolume(volume);
    SpeechVolumePercent = VolumeToPercent(volume);
    if (AudioSound* sound = FindSound(m_SpeechSound))
        sound->SetGain(volume);
}

void AudioSystem::ApplyMusicVolume(float gain)
{
    if (m_Device)
        m_Device->SetMusicGain(ClampVolume(gain));
}

// --- sounds by handle -----------------------------------------------------------------------

AudioSound* AudioSystem::FindSound(uint32 handle) const
{
    if (!m_Device || handle == 0)
        return nullptr;
    return m_Device->FindSound(static_cast<int32>(handle));
}

void AudioSystem::RemoveFromList(STDvector<uint32>& list, uint32 handle)
{
    const auto found = std::find(list.begin(), list.end(), handle);
    if (found != list.end())
        list.erase(found);
}

uint32 AudioSystem::CreateSound(const WString& name, const WString& folder, int32 flags)
{
    if (!m_Initialized || !m_Device)
        return 0;
    SoundFileEntry entry;
    if (!SoundFileIndex::Find(folder, name, entry))
        return 0;
    return static_cast<uint32>(m_Device->CreateSound(entry.path, flags));
}

void AudioSystem::PlaySound(uint32 handle, bool loop, bool keepDuringPause)
{
    if (!m_Initialized || !m_Device)
        return;
    AudioSound* sound = FindSound(handle);
    if (!sound)
        return;
    sound->SetStateFlag(SoundStateKeepDuringPause, keepDuringPause);
    const bool paused = keepDuringPause ? false : m_Paused;
    sound->SetStateFlag(SoundStateLooping, loop);

    if (!m_ListenerValid)
    {
        UpdateMusicAndCam(EventData());
        // The update may have released sounds.
        sound = FindSound(handle);
        if (!sound)
            return;
    }
    if (m_Device->FindFreeSlot() == -1)
    {
        if (loop)
        {
            AddToResumeList(handle);
            sound->Pause();
        }
        return;
    }
    if (paused || !m_ListenerValid)
        sound->Pause();
    else
        sound->Play();
}

void AudioSystem::ReleaseSound(uint32 handle)
{
    RemoveFromList(m_ResumeList, handle);
    if (AudioSound* sound = FindSound(handle))
        sound->Stop();
}

void AudioSystem::DestroySound(uint32 handle)
{
    RemoveFromList(m_ResumeList, handle);
    if (m_Device)
        m_Device->ReleaseSound(static_cast<int32>(handle));
}

void AudioSystem::SetSoundGain(uint32 handle, float gain)
{
    if (AudioSound* sound = FindSound(handle))
        sound->SetGain(gain);
}

void AudioSystem::AddToResumeList(uint32 handle)
{
    if (std::find(m_ResumeList.begin(), m_ResumeList.end(), handle) == m_ResumeList.end())
        m_ResumeList.push_back(handle);
}

void AudioSystem::ReleaseAllSounds()
{
    if (m_Device)
        m_Device->ReleaseAllSoundsExceptMusic();
    for (auto& [id, record] : m_ObjectSounds)
        delete record;
    m_ObjectSounds.clear();
    m_OneShotSounds.clear();
    m_ResumeList.clear();
    m_MessageSound = 0;
    m_bMusicDimmedForSpeech = false;
}

// --- one-shot and named sounds ----------------------------------------------------------------

void AudioSystem::PlayOneShotSound(const WString& name, const WString& folder, int32 type, float volume)
{
    if (!m_Initialized)
        return;
    if (SoundVolumePercent == 0 && (type == OneShotEffect || type == OneShotVoice))
        return;
    const uint32 handle = CreateSound(name, folder, kPlainSoundFlags);
    if (handle == 0)
        return;
    switch (type)
    {
    case OneShotEffect:
        SetSoundGain(handle, PercentToGain(SoundVolumePercent));
        break;
    case OneShotVoice:
        if (volume != 1.0f)
            SetSoundGain(handle, ClampVolume(volume));
        break;
    case OneShotSpeech:
        ReleaseSound(m_SpeechSound);
        if (AudioSound* sound = FindSound(handle))
        {
            sound->SetStateFlag(SoundStateReservedSlot, true);
            sound->SetGain(PercentToGain(SpeechVolumePercent));
            m_SpeechSound = handle;
            m_bMusicDimmedForSpeech = true;
        }
        break;
    default:
        break;
    }
    PlaySound(handle, false, type == OneShotSpeech);
    m_OneShotSounds.push_back(handle);
}

uint32 AudioSystem::PlayMessageSound(const WString& path)
{
    ReleaseMessageSound();
    WString name;
    WString folder;
    SplitPath(NormalizeSeparators(path), name, folder);
    if (folder.empty())
        folder.push_back(u'.'); // a file directly in the audio folders
    m_MessageSound = CreateSound(name, folder, kPlainSoundFlags);
    if (m_MessageSound == 0)
        return 0;
    // A speech volume of 0 mutes it.
    SetSoundGain(m_MessageSound, PercentToGain(SpeechVolumePercent));
    // A box's sound belongs to the screen, not to the scene: it plays during a pause and
    // without the listener a camera gives (the main menu has no camera), where PlaySound
    // would leave it paused for good.
    AudioSound* sound = FindSound(m_MessageSound);
    if (sound && m_Device->FindFreeSlot() != -1)
    {
        sound->SetStateFlag(SoundStateKeepDuringPause, true);
        sound->SetStateFlag(SoundStateLooping, false);
        sound->Play();
    }
    return m_MessageSound;
}

void AudioSystem::ReleaseMessageSound()
{
    if (m_MessageSound != 0)
        DestroySound(m_MessageSound);
    m_MessageSound = 0;
}

void AudioSystem::PlayNamedSound(int32 index, bool loop, bool keepDuringPause, float volumeFactor)
{
    if (!m_Initialized || index < 0 || index >= NamedSoundCount)
        return;
    NamedSoundRecord& record = m_NamedSounds[index];
    AudioSound* sound = FindSound(record.handle);
    if (!sound)
        return;
    record.factor = volumeFactor;
    sound->SetGain(static_cast<float>(SoundVolumePercent) * volumeFactor * 0.01f);
    ReleaseSound(record.handle);
    PlaySound(record.handle, loop, keepDuringPause);
}

void AudioSystem::CreateNamedSounds()
{
    for (NamedSoundRecord& record : m_NamedSounds)
        record = NamedSoundRecord();
    const WString folder = FolderRegistry::GetFolderNarrow("sound");
    for (int32 i = 0; i < NamedSoundCount; ++i)
        m_NamedSounds[i].handle = CreateSound(GetNamedSoundName(i), folder, kPlainSoundFlags);
}

uint32 AudioSystem::GetNamedSoundHandle(int32 index) const
{
    if (index < 0 || index >= NamedSoundCount)
        return 0;
    return m_NamedSounds[index].handle;
}

bool AudioSystem::IsSoundPlaying(uint32 handle) const
{
    AudioSound* sound = FindSound(handle);
    return sound && sound->IsPlaying();
}

void AudioSystem::SetSpeechEndedCallback(SpeechEndedCallback* callback)
{
    if (m_SpeechEndedCallback && m_SpeechEndedCallback != callback)
        FreeCallback(m_SpeechEndedCallback);
    m_SpeechEndedCallback = callback;
}

void AudioSystem::ForgetSpeechEndedCallback(const SpeechEndedCallback* callback)
{
    if (callback && m_SpeechEndedCallback == callback)
        SetSpeechEndedCallback(nullptr);
}

// --- periodic work -----------------------------------------------------------------------------

bool AudioSystem::UpdateOneShotSounds(const EventData&)
{
    if (!m_Initialized || m_OneShotSounds.empty())
        return false;
    // Finished entries leave the list before anyone is told, so a speech-ended callback
    // that starts or releases sounds cannot disturb the walk.
    STDvector<uint32> finished;
    for (auto it = m_OneShotSounds.begin(); it != m_OneShotSounds.end();)
    {
        AudioSound* sound = FindSound(*it);
        if (sound && (sound->HasStateFlag(SoundStatePaused) || sound->IsPlaying()))
        {
            ++it;
            continue;
        }
        finished.push_back(*it);
        it = m_OneShotSounds.erase(it);
    }
    for (const uint32 handle : finished)
    {
        AudioSound* sound = FindSound(handle);
        if (sound && sound->HasStateFlag(SoundStateReservedSlot) && m_SpeechEndedCallback)
            m_SpeechEndedCallback->Invoke(handle);
        DestroySound(handle);
    }
    // The music comes back once no listed speech is left (a callback may have started one).
    m_bMusicDimmedForSpeech = false;
    for (const uint32 handle : m_OneShotSounds)
        if (const AudioSound* sound = FindSound(handle); sound && sound->HasStateFlag(SoundStateReservedSlot))
            m_bMusicDimmedForSpeech = true;
    return false;
}

bool AudioSystem::UpdatePauseState()
{
    if (!m_Initialized || !m_Device || m_Device->IsSuspended())
        return false;
    m_Paused = AITIME()->GetTimeSpeed() == 0;
    if (m_Paused && !m_WasPaused)
    {
        const int32 slots = m_Device->GetSlotCount();
        for (int32 i = 0; i < slots; ++i)
        {
            const uint32 handle = static_cast<uint32>(m_Device->GetSlot(i).handle);
            AudioSound* sound = FindSound(handle);
            if (!sound || sound->HasStateFlag(SoundStateKeepDuringPause))
                continue;
            if (sound->HasStateFlag(SoundStateLooping))
                AddToResumeList(handle);
            sound->Pause();
        }
    }
    m_WasPaused = m_Paused;
    return m_Paused;
}

void AudioSystem::OnDeviceNotify(int32 code, int32)
{
    // Streaming thread: only note the event; the music update handles it.
    if (code == AudioDeviceEventMusicFinished)
        m_bMusicFinishedPending.store(true);
}

void AudioSystem::HandleMusicFinished()
{
    if (!m_bMusicFinishedPending.exchange(false))
        return;
    // A title started since the event was sent is not the one that finished.
    if (m_Device->IsMusicPlaying())
        return;
    m_Device->ReleaseMusic();
    m_Device->SetMusicOffset(0);
    m_MusicState = MusicStateIdle;
    s_FadeClock.idle = true;
}

// --- music ---------------------------------------------------------------------------------------

WString AudioSystem::GetSoundFilePath(const WString& name, const WString& folder) const
{
    SoundFileEntry entry;
    if (!SoundFileIndex::Find(folder, name, entry))
        return WString();
    return entry.path;
}

bool AudioSystem::StartTitle(const WString& title)
{
    if (title.empty())
    {
        m_MusicState = MusicStateIdle;
        m_MusicMode = MusicModeNone;
        return false;
    }
    m_Device->ReleaseMusic();
    const WString path = GetSoundFilePath(title, ToWide(kMusicFolder));
    if (!m_Device->SetMusic(path))
    {
        m_MusicState = MusicStateIdle;
        m_MusicMode = MusicModeNone;
        return false;
    }
    m_Device->SetMusicOffset(0);
    ApplyMusicVolume(PercentToGain(MusicVolumePercent));
    m_Device->PlayMusic();
    MusicFadeDuration = 3.0f;
    m_MusicState = m_MusicMode == MusicModeInOrder ? MusicStatePlayingInOrder : MusicStatePlayingShuffled;
    // An end reported before this start concerned the previous title.
    m_bMusicFinishedPending.store(false);
    return true;
}

void AudioSystem::SetMusicList(const WStringList& titles)
{
    if (titles.empty())
    {
        m_MusicMode = MusicModeNone;
        m_MusicState = MusicStateFadingOut;
        m_MusicList.clear();
        return;
    }
    const WString current = m_MusicIndex < m_MusicList.size() ? m_MusicList[m_MusicIndex] : WString();
    if (titles.size() > static_cast<std::size_t>(kMusicListWarningSize))
        ErrorAt(kLogSource, 1578)->Debug(u"MusicList has more than 70 entries, s.th. corrupted?");
    m_MusicList = titles;
    const auto found = std::find(m_MusicList.begin(), m_MusicList.end(), current);
    if (found != m_MusicList.end())
    {
        m_MusicIndex = static_cast<uint32>(found - m_MusicList.begin());
        return;
    }
    if (m_MusicIndex >= m_MusicList.size())
        m_MusicIndex = 0;
    PlayMusic(false, m_MusicIndex, false);
}

void AudioSystem::GetMusicList(WStringList& out) const
{
    CopyListIfAny(m_MusicList, out);
}

bool AudioSystem::PlayMusic(bool fadeFirst, uint32 index, bool inOrder)
{
    if (!m_Initialized || !m_Device)
        return false;
    m_MusicMode = inOrder ? MusicModeInOrder : MusicModeShuffle;
    if (fadeFirst)
    {
        if (m_MusicState == MusicStatePlayingShuffled || m_MusicState == MusicStatePlayingInOrder)
        {
            m_MusicState = MusicStateFadingOut;
            return true;
        }
        if (m_MusicState == MusicStateFadingOut)
            return true;
    }
    if (index >= m_MusicList.size())
    {
        m_MusicState = MusicStateIdle;
        m_MusicMode = MusicModeNone;
        return false;
    }
    return StartTitle(m_MusicList[index]);
}

bool AudioSystem::StopMusic(bool fade)
{
    if (!m_Initialized || !m_Device)
        return false;
    if (fade)
    {
        m_MusicMode = MusicModeNone;
        m_MusicState = MusicStateFadingOut;
        return true;
    }
    m_Device->ReleaseMusic();
    m_Device->SetMusicOffset(0);
    m_MusicState = MusicStateIdle;
    s_FadeClock.idle = true;
    return true;
}

uint32 AudioSystem::NextMusicIndex(bool random)
{
    if (!m_Initialized)
        return 0;
    const uint32 count = static_cast<uint32>(m_MusicList.size());
    if (random && count > 2)
    {
        uint32 r = MTRAND()->RandIntMax(count);
        if (r == m_MusicIndex)
            r = r == 0 ? 1 : r - 1;
        m_MusicIndex = r < count ? r : 0;
    }
    else
    {
        m_MusicIndex = m_MusicIndex + 1 < count ? m_MusicIndex + 1 : 0;
    }
    return m_MusicIndex;
}

bool AudioSystem::UpdateMusicAndCam(const EventData&)
{
    if (!m_Initialized || !m_Device || m_Device->IsSuspended())
        return false;
    HandleMusicFinished();

    const float base = PercentToGain(MusicVolumePercent);
    float gain = base;

    if (m_MusicState == MusicStateFadingOut)
    {
        FadeClock& clock = s_FadeClock;
        const uint32 now = NowMilliseconds();
        if (clock.idle)
        {
            clock.idle = false;
            clock.started = true;
            clock.startTime = now;
        }
        else
        {
            if (!clock.reciprocalTaken)
            {
                clock.reciprocal = 1.0f / MusicFadeDuration;
                clock.reciprocalTaken = true;
            }
            const float elapsed = static_cast<float>(now - clock.startTime) * 0.001f;
            const float g = std::max(1.0f - std::min(elapsed * clock.reciprocal, 1.0f), 0.0f);
            if (clock.started)
            {
                // A long gap between the first two ticks starts the fade over.
                if (elapsed > MusicFadeDuration)
                    clock.idle = true;
                clock.started = false;
            }
            if (!clock.idle)
            {
                if (g > 0.01f)
                {
                    gain = g * base;
                }
                else
                {
                    StopMusic(false);
                    clock.idle = true;
                }
            }
        }
    }

    if (m_MusicState == MusicStateIdle)
    {
        if (m_MusicMode == MusicModeShuffle)
        {
            const uint32 index = NextMusicIndex(true);
            if (index >= m_MusicList.size())
            {
                m_MusicState = MusicStateIdle;
                m_MusicMode = MusicModeNone;
                StopMusic(false);
            }
            else if (!StartTitle(m_MusicList[index]))
            {
                StopMusic(false);
            }
        }
        else if (m_MusicMode == MusicModeInOrder)
        {
            m_MusicIndex = m_MusicIndex + 1 < m_MusicList.size() ? m_MusicIndex + 1 : 0;
            if (!PlayMusic(false, m_MusicIndex, true))
                StopMusic(false);
        }
    }

    // Without a camera the listener keeps its place and looks along the world's y axis.
    float height = 0.0f;
    NiPoint3 at(0.0f, 1.0f, 0.0f);
    NiPoint3 up(0.0f, 0.0f, 1.0f);
    NiPoint3 position;
    if (AudioHost::Get()->GetMasterCamera(position, at, up))
    {
        m_ListenerPosition = position;
        m_ListenerValid = true;
        height = position.z;
    }
    m_Device->SetListenerOrientation(at.x, at.y, at.z, up.x, up.y, up.z, 0);
    m_Device->SetListenerPosition(m_ListenerPosition.x, m_ListenerPosition.y, m_ListenerPosition.z, 0);
    UpdateEnvironmentSounds(height);
    ApplyMusicVolume(gain * GetMusicDuckFactor() * GetMusicDimFactor());
    return false;
}

void AudioSystem::DuckMusic(float level)
{
    if (!m_Initialized)
        return;
    m_MusicDuckLevel = ClampVolume(level);
    m_MusicDuckStart = NowMilliseconds();
    ApplyMusicVolume(PercentToGain(MusicVolumePercent) * m_MusicDuckLevel);
}

float AudioSystem::GetMusicDuckFactor()
{
    if (m_MusicDuckLevel >= 1.0f)
        return 1.0f;
    const float elapsed = static_cast<float>(NowMilliseconds() - m_MusicDuckStart) * 0.001f;
    const float factor = m_MusicDuckLevel + (1.0f - m_MusicDuckLevel) * elapsed / kMusicDuckRecoverySeconds;
    if (factor < 1.0f)
        return factor;
    m_MusicDuckLevel = 1.0f;
    return 1.0f;
}

// --- the location's audio block ---------------------------------------------------------------------

bool AudioSystem::Load(XMLFile& file, int32 version)
{
    bool restart = false;
    // Locations without music or ambience carry no block.
    if (file.EnterTag("audiosys", true))
    {
        if (version <= 48)
        {
            restart = true;
            String title;
            if (file.Read<String>("curmusic", &title))
            {
                m_MusicList.clear();
                if (!title.empty())
                    m_MusicList.push_back(ToWide(title));
            }
        }
        else
        {
            bool same = true;
            WStringList titles;
            ReadIndexedTags(file, "musicentry", kLocationListWarningSize,
                            u"too many MusicListEntries? Please check level file!", 366, [&](WString title) {
                                if (same && std::find(m_MusicList.begin(), m_MusicList.end(), title) ==
                                                m_MusicList.end())
                                    same = false;
                                titles.push_back(std::move(title));
                            });
            if (same && titles.size() == m_MusicList.size())
            {
                restart = false;
            }
            else
            {
                m_MusicList = std::move(titles);
                restart = true;
            }
        }
        if (version >= 50)
        {
            m_EnvironmentSoundNames.clear();
            ReadIndexedTags(file, "envsndentry", kLocationListWarningSize,
                            u"too much m_EnvironmentSoundNames? Please check level file!", 404,
                            [&](WString name) { m_EnvironmentSoundNames.push_back(std::move(name)); });
        }
        if (version >= 58)
        {
            ReadIndexedTags(file, "uwenvsndentry", -1, u"", 0,
                            [&](WString name) { m_UnderwaterSoundNames.push_back(std::move(name)); });
        }
        file.LeaveTag();
    }
    ReleaseSound(m_EnvironmentSound);
    if (restart)
        PlayMusic(true, 0, false);
    return true;
}

void AudioSystem::Save(XMLFile& file)
{
    if (m_MusicList.empty() && m_EnvironmentSoundNames.empty() && m_UnderwaterSoundNames.empty())
        return;
    if (!file.EnterTag("audiosys"))
        return;
    if (m_MusicList.size() > static_cast<std::size_t>(kLocationListWarningSize))
        ErrorAt(kLogSource, 461)->Debug(u"too much m_MusicList entries? Please check level file!");
    if (m_EnvironmentSoundNames.size() > static_cast<std::size_t>(kLocationListWarningSize))
        ErrorAt(kLogSource, 465)->Debug(u"too much m_EnvironmentSoundNames? Please check level file!");
    WriteIndexedTags(file, "musicentry", m_MusicList);
    WriteIndexedTags(file, "envsndentry", m_EnvironmentSoundNames);
    WriteIndexedTags(file, "uwenvsndentry", m_UnderwaterSoundNames);
    file.LeaveTag();
}

// --- object sounds -----------------------------------------------------------------------------------

bool AudioSystem::RegisterObjectSounds(GameObjectPtr object)
{
    if (!m_Initialized)
    {
        object.Release();
        return false;
    }
    if (!object)
        return false;
    const uint32 id = object->GetId();
    if (m_ObjectSounds.contains(id))
    {
        object.Release();
        return true;
    }

    auto* record = new ObjectSoundRecord();
    const WString folder = FolderRegistry::GetFolderNarrow("sound");
    const int32 flags = object->HasVariable<float>(MORPHSCALE) ? kScaledObjectSoundFlags : kObjectSoundFlags;
    const auto addKeySound = [&](HashKey key) {
        String name;
        if (key.GetKey() == 0 || record->sounds.contains(key) || !ReadVariable(object, key, name))
            return;
        const uint32 handle = CreateSound(ToWide(name), folder, flags);
        if (handle == 0)
            return;
        record->sounds[key] = handle;
        InitObjectSound(handle, object);
    };
    for (const HashKey key : GetAnimationSoundKeys())
        addKeySound(key);
    for (const HashKey key : GetNeedSoundKeys())
        addKeySound(key);

    String loopName;
    if (ReadVariable(object, SOUND, loopName))
    {
        const uint32 handle = CreateSound(ToWide(loopName), folder, kObjectSoundFlags);
        if (handle != 0)
        {
            record->loopSound = handle;
            InitObjectSound(handle, object);
        }
    }

    if (record->sounds.empty() && record->loopSound == 0)
        delete record;
    else
        m_ObjectSounds[id] = record;
    object.Release();
    return true;
}

void AudioSystem::UnregisterObjectSounds(uint32 objectId)
{
    const auto found = m_ObjectSounds.find(objectId);
    if (found == m_ObjectSounds.end())
        return;
    ObjectSoundRecord* record = found->second;
    for (const auto& [key, handle] : record->sounds)
    {
        RemoveFromList(m_ResumeList, handle);
        if (m_Device)
            m_Device->ReleaseSound(static_cast<int32>(handle));
    }
    record->sounds.clear();
    DestroySound(record->loopSound);
    delete record;
    m_ObjectSounds.erase(found);
}

uint32 AudioSystem::GetObjectSound(uint32 objectId, HashKey key) const
{
    const ObjectSoundRecord* record = GetObjectSoundRecord(objectId);
    if (!record)
        return 0;
    if (key.GetKey() == 0)
        return record->loopSound;
    const auto found = record->sounds.find(key);
    return found == record->sounds.end() ? 0 : found->second;
}

ObjectSoundRecord* AudioSystem::GetObjectSoundRecord(uint32 objectId) const
{
    const auto found = m_ObjectSounds.find(objectId);
    return found == m_ObjectSounds.end() ? nullptr : found->second;
}

bool AudioSystem::PlayObjectSound(GameObjectPtr object, uint32 handle, bool loop)
{
    if (!object)
        return false;
    AudioSound* sound = FindSound(handle);
    if (!sound)
    {
        object.Release();
        return false;
    }
    sound->SetStateFlag(SoundStateAudible, IsObjectAudible(object, m_ListenerPosition));
    sound->SetStateFlag(SoundStateLooping, loop);
    sound->SetGain(PercentToGain(SoundVolumePercent));
    sound->SetOwner(static_cast<int32>(object->GetId()));

    if (sound->HasStateFlag(SoundStateAudible) && m_ListenerValid)
    {
        if (!sound->HasStateFlag(SoundStatePaused))
        {
            UpdateObjectSoundPosition(*sound, object);
            PlaySound(handle, loop, false);
        }
        object.Release();
        return true;
    }
    if (loop)
    {
        AddToResumeList(handle);
        sound->Pause();
    }
    object.Release();
    return false;
}

bool AudioSystem::IsObjectAudible(GameObjectPtr object, const NiPoint3& listener) const
{
    if (!m_Initialized || !object)
        return false;
    float maxDistance = m_SoundMaxDistance;
    ReadVariable(object, SOUNDMAXDISTANCE, maxDistance);
    const float distance = FastVectorLength(PointVariable(object, TRANSLATION) - listener);
    return maxDistance > distance;
}

bool AudioSystem::InitObjectSound(uint32 handle, GameObjectPtr object)
{
    if (!object)
        return false;
    AudioSound* sound = FindSound(handle);
    if (!sound)
        return false;
    float minDistance = m_SoundMinDistance;
    float maxDistance = m_SoundMaxDistance;
    ReadVariable(object, SOUNDMINDISTANCE, minDistance);
    ReadVariable(object, SOUNDMAXDISTANCE, maxDistance);
    // A 15-bit draw: the spread of 0.95 to 1.05 relies on that range.
    const float pitch = static_cast<float>(Rand15()) * 0.0999999642f * (1.0f / 32767.0f) + 0.95f;
    sound->SetPitch(pitch);
    sound->SetMinDistance(minDistance);
    sound->SetMaxDistance(maxDistance);
    sound->SetGain(PercentToGain(SoundVolumePercent));
    sound->SetStateFlag(SoundStateAudible, SoundVolumePercent > 0);
    return true;
}

bool AudioSystem::UpdateObjectSoundPosition(AudioSound& sound, GameObjectPtr object)
{
    if (!m_Initialized || !object || !sound.HasStateFlag(SoundStateAudible))
        return false;
    float scale = 1.0f;
    ReadVariable(object, MORPHSCALE, scale);
    const NiPoint3 translation = PointVariable(object, TRANSLATION);
    const NiPoint3 dimension = PointVariable(object, DIMENSION);
    sound.SetPosition(translation.x, translation.y, translation.z + dimension.z);
    sound.SetPitch(2.0f - scale);
    return true;
}

bool AudioSystem::UpdateAllSounds(const EventData&)
{
    if (!m_Initialized || !m_Device || m_Device->IsSuspended())
        return false;
    if (UpdatePauseState())
        return false;

    STDvector<uint32> resume;
    for (auto it = m_ResumeList.begin(); it != m_ResumeList.end();)
    {
        const uint32 handle = *it;
        if (handle == 0)
        {
            it = m_ResumeList.erase(it);
            continue;
        }
        AudioSound* sound = FindSound(handle);
        if (!sound)
        {
            ++it;
            continue;
        }
        GameObjectPtr owner;
        if (!FindObject(static_cast<uint32>(sound->GetOwner()), owner))
        {
            it = m_ResumeList.erase(it);
            continue;
        }
        if (IsObjectAudible(owner, m_ListenerPosition))
        {
            resume.push_back(handle);
            it = m_ResumeList.erase(it);
            continue;
        }
        ++it;
    }
    for (const uint32 handle : resume)
    {
        if (AudioSound* sound = FindSound(handle))
            PlaySound(handle, sound->HasStateFlag(SoundStateLooping),
                      sound->HasStateFlag(SoundStateKeepDuringPause));
    }

    const int32 slots = m_Device->GetSlotCount();
    for (int32 i = 0; i < slots; ++i)
    {
        const uint32 handle = static_cast<uint32>(m_Device->GetSlot(i).handle);
        AudioSound* sound = FindSound(handle);
        if (!sound)
            continue;
        sound->UpdateRolloff();
        GameObjectPtr owner;
        if (!FindObject(static_cast<uint32>(sound->GetOwner()), owner))
            continue;
        const bool audible = IsObjectAudible(owner, m_ListenerPosition);
        sound->SetStateFlag(SoundStateAudible, audible);
        if (audible)
        {
            UpdateObjectSoundPosition(*sound, owner);
        }
        else if (sound->HasStateFlag(SoundStateLooping))
        {
            AddToResumeList(handle);
            sound->Pause();
        }
    }
    m_Device->EndUpdate();
    return false;
}

// --- environment sounds --------------------------------------------------------------------------------

float AudioSystem::GetEnvironmentHeightFactor(float height) const
{
    const float h1 = m_EnvironmentSoundMaxVolumeHeight;
    if (height < h1)
        return 1.0f;
    const float range = m_EnvironmentSoundMinVolumeHeight - h1;
    const float above = height - h1;
    if (range > above)
        return 1.0f - (1.0f - m_EnvironmentSoundMinVolumeFactor) * above / range;
    return m_EnvironmentSoundMinVolumeFactor;
}

void AudioSystem::UpdateEnvironmentSounds(float listenerHeight)
{
    if (!m_Initialized || m_Paused)
        return;
    const float base = PercentToGain(SoundVolumePercent) * m_EnvironmentSoundVolumeFactor;

    if (m_UnderwaterDepth > 0.0f)
    {
        ReleaseSound(m_EnvironmentSound);
        if (m_UnderwaterSound != 0)
        {
            AudioSound* sound = FindSound(m_UnderwaterSound);
            if (!sound || !sound->IsPlaying())
            {
                DestroySound(m_UnderwaterSound);
                m_UnderwaterSound = 0;
            }
            return;
        }
        if (m_UnderwaterSoundNames.empty())
            return;
        const WString& name = m_UnderwaterSoundNames[Rand15() % m_UnderwaterSoundNames.size()];
        m_UnderwaterSound = CreateSound(name, FolderRegistry::GetFolderNarrow("sound"), kPlainSoundFlags);
        if (AudioSound* sound = FindSound(m_UnderwaterSound))
        {
            sound->SetGain(base);
            sound->SetStateFlag(SoundStateLooping, true);
            sound->Play();
        }
        return;
    }

    ReleaseSound(m_UnderwaterSound);
    if (m_EnvironmentSound != 0)
    {
        AudioSound* sound = FindSound(m_EnvironmentSound);
        if (!sound)
            return;
        if (sound->IsPlaying())
        {
            sound->SetGain(base * GetEnvironmentHeightFactor(listenerHeight));
        }
        else
        {
            DestroySound(m_EnvironmentSound);
            m_EnvironmentSound = 0;
        }
        return;
    }
    if (m_EnvironmentSoundNames.empty())
        return;
    const WString& name = m_EnvironmentSoundNames[Rand15() % m_EnvironmentSoundNames.size()];
    m_EnvironmentSound = CreateSound(name, FolderRegistry::GetFolderNarrow("environment"), kPlainSoundFlags);
    if (AudioSound* sound = FindSound(m_EnvironmentSound))
    {
        sound->SetGain(base * GetEnvironmentHeightFactor(listenerHeight));
        sound->SetStateFlag(SoundStateLooping, false);
        sound->Play();
    }
}

void AudioSystem::ReleaseEnvironmentSound()
{
    if (m_EnvironmentSound == 0)
        return;
    ReleaseSound(m_EnvironmentSound);
    m_EnvironmentSound = 0;
}

void AudioSystem::SetEnvironmentSoundList(const WStringList& names)
{
    m_EnvironmentSoundNames.clear();
    DestroySound(m_EnvironmentSound);
    m_EnvironmentSound = 0;
    m_EnvironmentSoundNames.assign(names.begin(), names.end());
}

void AudioSystem::GetEnvironmentSoundList(WStringList& out) const
{
    CopyListIfAny(m_EnvironmentSoundNames, out);
}

void AudioSystem::GetUnderwaterSoundList(WStringList& out) const
{
    CopyListIfAny(m_UnderwaterSoundNames, out);
}

void AudioSystem::OpenOutputEarly()
{
    OpenALAudioDevice::StartOpeningOutput();
}

void AudioSystem::DiscardEarlyOutput()
{
    OpenALAudioDevice::DiscardEarlyOutput();
}

void AudioSystem::PrepareEnvironment()
{
    OpenALAudioDevice::PrepareEnvironment();
}

void AudioSystem::ReleaseEnvironment()
{
    OpenALAudioDevice::ReleaseEnvironment();
}
