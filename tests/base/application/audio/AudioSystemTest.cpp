/*
 * Checks the audio system from its value helpers up to whole scenarios, on OpenAL's null output
 * and with a clock and camera the tests move by hand. A test sets the file-level clock or camera,
 * calls Tick or one of the update methods, and then reads the gain, the state flags or the
 * system's own fields. The base fixture leaves audio switched off, with no window, folders or
 * host. The derived one writes short WAV files, installs the fake host and only then initializes
 * the system. Both work on one shared AudioSystem instance and on global volumes, so these are put
 * back around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <thread>

#include "AudioTestSupport.h"
#include "base/ai/AITime.h"
#include "base/ai/SoundKeys.h"
#include "base/application/audio/AudioDevice.h"
#include "base/application/audio/AudioHost.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/utils/XMLFile.h"

namespace
{
// Milliseconds, as the fake host reports them. Time stands still unless a test adds to it, so
// fades and ducks can be checked at exact moments without sleeping.
uint32 g_now = 0;
NiPoint3 g_camera;
// When false, the fake host reports that there is no camera, as before a location has one.
bool g_hasCamera = true;

// The test's clock and master camera.
class FakeAudioHost : public AudioHost
{
public:
    bool GetMasterCamera(NiPoint3& position, NiPoint3& direction, NiPoint3& up) override
    {
        // Answers before writing anything, so without a camera the caller's three vectors keep
        // what they held.
        if (!g_hasCamera)
            return false;
        position = g_camera;
        direction = NiPoint3(0.0f, 1.0f, 0.0f);
        up = NiPoint3(0.0f, 0.0f, 1.0f);
        return true;
    }
    uint32 GetMilliseconds() override { return g_now; }
};
// Lives at file level because AudioHost::Install is given its address, which must stay valid until
// ResetGlobals installs null again.
FakeAudioHost g_audioHost;

// Only its address is used, as a window handle that is not null. There is no window behind it, so
// nothing may read through that handle.
int g_windowStandIn = 0;

WString SystemPath(const std::string& fsPath)
{
    const std::u16string path = win32::FromFileSystemPath(fsPath);
    return WString(path.begin(), path.end());
}

// A mono 16-bit WAV of the given length.
std::string Wav(uint32 milliseconds)
{
    audiotest::WavSpec spec;
    // Two bytes a sample: at 22050 samples a second, 1500 ms would be 22050 * 2 * 1500 / 1000 =
    // 66150 bytes. Multiplying first keeps lengths below a whole second from being cut to nothing.
    return audiotest::WavFile(spec, audiotest::CountingData(spec.rate * 2 * milliseconds / 1000));
}

// Gives each test a fresh AudioSystem with audio off. The system is a single shared instance, so a
// test that needs other settings changes the globals after this SetUp and relies on TearDown to
// undo them.
class AudioSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before a test can open a device, because OpenAL picks its output once per
        // process.
        audiotest::UseNullOutput();
        ResetGlobals();
    }

    void TearDown() override
    {
        // A test may already have destroyed the system itself, as the location block test does in
        // its loop.
        if (AudioSystem::Exists())
            AudioSystem::Instance()->Destroy();
        // Follows Destroy, so the host, the folders and the window handle are still in place while
        // the system shuts down.
        ResetGlobals();
    }

    // Runs before and after each test, so neither earlier tests nor a failed one leave a volume,
    // folder or host behind. With no window and no folders, Initialize answers false, which the
    // tests with audio off depend on.
    static void ResetGlobals()
    {
        MusicVolumePercent = 0;
        SoundVolumePercent = 0;
        SpeechVolumePercent = 0;
        // In seconds. The expected gains in the fade tests are worked out from this value.
        MusicFadeDuration = 3.0f;
        AudioSystem::SetWindowHandle(nullptr);
        AudioSystem::GetAudioFolderList().clear();
        AudioHost::Install(nullptr);
        // A test that pauses the game sets the speed to 0, and without this the next one would
        // start paused.
        AITIME()->SetTimeSpeed(1);
    }
};

// Audio on the null output, with music, object sounds and an ambience in one folder.
class AudioSystemOnTest : public AudioSystemTest
{
protected:
    // Files, folder list, window handle, host and volumes all come before Initialize. An ASSERT
    // that fails in here makes GoogleTest skip the test body, so the tests can use audio and
    // device without checking them.
    void SetUp() override
    {
        AudioSystemTest::SetUp();
        const std::string root = testsupport::MakeTempFolder("audio");
        for (const char* title : {"alpha", "beta", "gamma"})
            testsupport::WriteFile(root + "/music/" + title + ".wav", Wav(2000));
        for (const char* name : {"step", "hum", "mouseclick"})
            testsupport::WriteFile(root + "/sound/" + name + ".wav", Wav(1500));
        // The underwater sound lies in the sound folder, not beside the birds in environment, and
        // the diving test needs it to be found there.
        testsupport::WriteFile(root + "/sound/deep.wav", Wav(1500));
        testsupport::WriteFile(root + "/environment/birds.wav", Wav(1500));

        AudioSystem::GetAudioFolderList().push_back(SystemPath(root));
        AudioSystem::SetWindowHandle(reinterpret_cast<win32::WindowObject*>(&g_windowStandIn));
        AudioHost::Install(&g_audioHost);
        g_camera = NiPoint3();
        g_hasCamera = true;
        g_now = 1000;
        MusicVolumePercent = 100;
        SoundVolumePercent = 100;
        SpeechVolumePercent = 100;

        audio = AUDIOSYSTEM();
        ASSERT_TRUE(audio->Initialize());
        device = audio->GetDevice();
        ASSERT_NE(device, nullptr);
    }

    void TearDown() override
    {
        // The manager outlives the test, so objects left in it would turn up in later ones. They
        // go before the base TearDown destroys the audio system.
        for (const uint32 id : objects)
            GameObjectManager::GetInstance()->RemoveObject(id);
        AudioSystemTest::TearDown();
    }

    // One step of the music, the listener and the environment sounds. Pausing and resuming of the
    // other sounds is not part of it: tests of those call UpdateAllSounds as well, after a Tick
    // has moved the listener.
    void Tick() { audio->UpdateMusicAndCam(EventData()); }

    // An object in the manager at a position, 10 units tall.
    GameObjectPtr MakeObject(uint32 id, const NiPoint3& at)
    {
        GameObjectPtr object(GameObject::New(u"thing", u"props", false));
        // Set before AddObject, so the manager gets the object with the id under which TearDown
        // removes it.
        object->SetId(id);
        object->AddVariable<NiPoint3>("translation", at);
        object->AddVariable<NiPoint3>("dimension", NiPoint3(0.0f, 0.0f, 10.0f));
        GameObjectManager::GetInstance()->AddObject(object);
        objects.push_back(id);
        return object;
    }

    // The system hands out unsigned handles while the device takes signed ones. The answer is null
    // once a sound has been released, which several tests use as proof of the release.
    AudioSound* Sound(uint32 handle) { return device->FindSound(static_cast<int32>(handle)); }

    AudioSystem* audio = nullptr;
    AudioDevice* device = nullptr;
    STDvector<uint32> objects;
};

WStringList Titles(std::initializer_list<const char16_t*> names)
{
    WStringList list;
    for (const char16_t* name : names)
        list.emplace_back(name);
    return list;
}

// --- values ----------------------------------------------------------------------------------

TEST(AudioValues, FastVectorLengthUsesTheLeadingMantissaBits)
{
    struct Case
    {
        NiPoint3 v;
        float expected;
        float tolerance;
    };
    // The expected values follow from keeping 7 mantissa bits of the squared length. For 3400 the
    // square is 11,560,000, or 1.37806 * 2^23. Cut down to a multiple of 1/128 that is 1.375,
    // whose root is about 3396.2. In the same way 3414 becomes 1.3828125 * 2^23 and 3405.9. The
    // squares 25 and 0.25 fit into 7 bits, so those lengths come out exact.
    const Case cases[] = {
        {NiPoint3(3.0f, 4.0f, 0.0f), 5.0f, 0.0f},
        {NiPoint3(0.5f, 0.0f, 0.0f), 0.5f, 0.0f},
        {NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, 0.0f},
        {NiPoint3(3400.0f, 0.0f, 0.0f), 3396.2f, 0.1f},
        {NiPoint3(3414.0f, 0.0f, 0.0f), 3405.9f, 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FastVectorLength(c.v), c.expected, c.tolerance) << c.v.x << "," << c.v.y;

    // Never longer than the true length, at most 0.4% shorter, across exponents.
    for (float x = 0.001f; x < 1.0e6f; x *= 1.37f)
    {
        // The squared length is 1.58 * x * x, and x grows by a factor that is no power of two, so
        // the loop meets many different mantissas. Cutting off less than 1/128 of the square
        // shortens the root by less than 0.4%, hence the 0.996 below.
        const NiPoint3 v(x, x * 0.3f, -x * 0.7f);
        const float exact = std::sqrt(v.SqrLength());
        EXPECT_LE(FastVectorLength(v), exact) << x;
        EXPECT_GE(FastVectorLength(v), exact * 0.996f) << x;
    }
}

TEST(AudioValues, VolumesAreClampedBeforeTheyBecomePercentages)
{
    struct Case
    {
        float volume;
        uint32 percent;
    };
    // 0.505 gives 50 because the fraction is cut off, not rounded. NaN needs its own case: it
    // compares false with both limits, so it can slip through a plain clamp, and converting it to
    // an integer is undefined.
    const Case cases[] = {
        {-1.0f, 0}, {-0.01f, 0}, {0.0f, 0}, {0.505f, 50}, {1.0f, 100}, {7.5f, 100},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VolumeToPercent(c.volume), c.percent) << c.volume;
}

TEST(AudioValues, NamedSoundNames)
{
    EXPECT_EQ(GetNamedSoundName(0), u"rain");
    EXPECT_EQ(GetNamedSoundName(NamedSoundMouseClick), u"mouseclick");
    EXPECT_EQ(GetNamedSoundName(12), u"anesthesiashot");
    // The names run from 0 to 12, so 13 and -1 are the nearest indexes outside on either side.
    // They give an empty name.
    EXPECT_TRUE(GetNamedSoundName(13).empty());
    EXPECT_TRUE(GetNamedSoundName(-1).empty());
}

// --- audio off --------------------------------------------------------------------------------

TEST_F(AudioSystemTest, EveryOperationDoesNothingWhileAudioIsOff)
{
    // With the base fixture there is no device, and the calls below must cope with that: queries
    // answer false, 0, null or empty, and the others leave the lists and the music state as they
    // were.
    AudioSystem* audio = AUDIOSYSTEM();
    EXPECT_FALSE(audio->Initialize()); // no window, no folders
    EXPECT_EQ(audio->GetDevice(), nullptr);

    GameObjectPtr object(GameObject::New(u"thing", u"props", false));
    object->SetId(77);
    object->AddVariable<String>("sound", String("hum"));

    EXPECT_EQ(audio->CreateSound(u"hum", u"sound", 16), 0u);
    EXPECT_FALSE(audio->PlayMusic(false, 0, false));
    EXPECT_FALSE(audio->StopMusic(false));
    EXPECT_FALSE(audio->StopMusic(true));
    EXPECT_EQ(audio->NextMusicIndex(true), 0u);
    EXPECT_FALSE(audio->UpdateMusicAndCam(EventData()));
    EXPECT_FALSE(audio->UpdateAllSounds(EventData()));
    EXPECT_FALSE(audio->UpdateOneShotSounds(EventData()));
    EXPECT_FALSE(audio->UpdatePauseState());
    EXPECT_FALSE(audio->RegisterObjectSounds(object));
    EXPECT_EQ(audio->GetObjectSound(77, HashKey(0)), 0u);
    EXPECT_EQ(audio->GetObjectSoundRecord(77), nullptr);
    EXPECT_FALSE(audio->PlayObjectSound(object, 1, true));
    EXPECT_FALSE(audio->IsObjectAudible(object, NiPoint3()));
    EXPECT_FALSE(audio->InitObjectSound(1, object));
    EXPECT_TRUE(audio->GetSoundFilePath(u"alpha", u"music").empty());
    EXPECT_EQ(object->GetRefCount(), 1); // the by-value references were all given back

    audio->PlaySound(1, true, false);
    audio->PlayOneShotSound(u"hum", u"sound", OneShotSpeech, 1.0f);
    audio->PlayNamedSound(NamedSoundRain, true, false, 1.0f);
    audio->ReleaseSound(1);
    audio->DestroySound(1);
    audio->SetSoundGain(1, 0.5f);
    audio->ApplyMusicVolume(0.5f);
    audio->DuckMusic(0.1f);
    // The duck was not even remembered, so music started later would not begin lowered.
    EXPECT_FLOAT_EQ(audio->GetMusicDuckFactor(), 1.0f);
    audio->UpdateEnvironmentSounds(0.0f);
    audio->UnregisterObjectSounds(77);
    EXPECT_TRUE(audio->m_OneShotSounds.empty());
    EXPECT_TRUE(audio->m_ResumeList.empty());
    EXPECT_EQ(audio->m_MusicState, MusicStateIdle);
    EXPECT_EQ(audio->m_MusicMode, MusicModeNone);
    EXPECT_EQ(audio->m_SpeechSound, 0u);

    // The volume setters still keep their percentages, clamped.
    audio->SetSoundVolume(-0.5f);
    audio->SetSpeechVolume(1.7f);
    // The percentages are user settings and do not depend on a device: -0.5 is stored as 0 and 1.7
    // as 100.
    EXPECT_EQ(SoundVolumePercent, 0u);
    EXPECT_EQ(SpeechVolumePercent, 100u);
}

// --- settings -------------------------------------------------------------------------------------

TEST_F(AudioSystemTest, SettingsFileKeepsDistancesConsistent)
{
    struct Case
    {
        const char* text;
        float min;
        float max;
    };
    // A key that is absent keeps its default, 120 for the minimum and 3400 for the maximum. A
    // negative minimum becomes 0, and a maximum below the minimum is raised to it, so 500 and 100
    // end as 500 and 500.
    const Case cases[] = {
        {"soundmindistance = -5\nsoundmaxdistance = 100\n", 0.0f, 100.0f},
        {"soundmindistance = 500\nsoundmaxdistance = 100\n", 500.0f, 500.0f},
        {"soundmaxdistance = 900\n", 120.0f, 900.0f},
        {"soundmindistance = loud\n", 120.0f, 3400.0f}, // unreadable: the default stays
    };
    for (const Case& c : cases)
    {
        testsupport::WriteFile("init/audiosettings.ini", c.text);
        AudioSystem* audio = AUDIOSYSTEM();
        EXPECT_TRUE(audio->LoadSettings());
        EXPECT_FLOAT_EQ(audio->m_SoundMinDistance, c.min) << c.text;
        EXPECT_FLOAT_EQ(audio->m_SoundMaxDistance, c.max) << c.text;
        // The next case needs a new instance with default distances. Otherwise the minimum of 500
        // from the second case would still be there in the third, which expects 120.
        audio->Destroy();
    }
    testsupport::WriteFile("init/audiosettings.ini",
                           "environmentsoundminvolumefactor = 0.5\nenvironmentsoundvolumefactor = 0.8\n");
    EXPECT_TRUE(AUDIOSYSTEM()->LoadSettings());
    EXPECT_FLOAT_EQ(AUDIOSYSTEM()->m_EnvironmentSoundMinVolumeFactor, 0.5f);
    EXPECT_FLOAT_EQ(AUDIOSYSTEM()->m_EnvironmentSoundVolumeFactor, 0.8f);
    // The path is relative to the working directory and shared by the whole run, so a file left
    // here could change the distances other tests count on.
    std::remove("init/audiosettings.ini");
}

// --- location block -----------------------------------------------------------------------------

TEST_F(AudioSystemTest, LocationBlockIsReadByFileVersion)
{
    const std::string path = testsupport::MakeTempFolder("location") + "/level.xml";
    {
        AudioSystem* writer = AUDIOSYSTEM();
        writer->m_MusicList = Titles({u"alpha", u"beta"});
        writer->m_EnvironmentSoundNames = Titles({u"birds"});
        writer->m_UnderwaterSoundNames = Titles({u"deep"});
        XMLFile file;
        ASSERT_TRUE(file.Open(SystemPath(path), XMLFile::MODE_WRITE));
        writer->Save(file);
        // Old files carried a single title.
        ASSERT_TRUE(file.EnterTag("audiosys"));
        // Goes into the block that Save has just written, beside the list of titles. One file then
        // serves all four cases, and only the version passed to Load decides which entries count.
        XML::Write<String>("curmusic", file, String("gamma"));
        file.LeaveTag();
        ASSERT_TRUE(file.Close());
        writer->Destroy();
    }

    struct Case
    {
        int32 version;
        WStringList music;
        WStringList environment;
        WStringList underwater;
    };
    // Version 48 takes the single title and 49 the list. At 57 the environment names are read too,
    // and at 58 the underwater names as well.
    const Case cases[] = {
        {48, Titles({u"gamma"}), Titles({u"old"}), {}},
        {49, Titles({u"alpha", u"beta"}), Titles({u"old"}), {}},
        {57, Titles({u"alpha", u"beta"}), Titles({u"birds"}), {}},
        {58, Titles({u"alpha", u"beta"}), Titles({u"birds"}), Titles({u"deep"})},
    };
    for (const Case& c : cases)
    {
        AudioSystem* reader = AUDIOSYSTEM();
        // Filled beforehand so that a version which does not read this list can be seen to leave
        // it alone, rather than to empty it.
        reader->m_EnvironmentSoundNames = Titles({u"old"});
        XMLFile file;
        ASSERT_TRUE(file.Open(SystemPath(path), XMLFile::MODE_READ));
        EXPECT_TRUE(reader->Load(file, c.version));
        EXPECT_EQ(reader->m_MusicList, c.music) << c.version;
        EXPECT_EQ(reader->m_EnvironmentSoundNames, c.environment) << c.version;
        EXPECT_EQ(reader->m_UnderwaterSoundNames, c.underwater) << c.version;
        file.Close();
        reader->Destroy();
    }
}

TEST_F(AudioSystemTest, LocationWithoutAudioWritesNoBlockAndReadsAsEmpty)
{
    const std::string path = testsupport::MakeTempFolder("quiet") + "/level.xml";
    XMLFile file;
    ASSERT_TRUE(file.Open(SystemPath(path), XMLFile::MODE_WRITE));
    AUDIOSYSTEM()->Save(file);
    // With all lists empty, Save writes no tag at all, not an empty one.
    EXPECT_TRUE(file.GetDocument().GetRoot().empty());
    XML::Write<int32>("other", file, 1);
    ASSERT_TRUE(file.Close());

    AUDIOSYSTEM()->m_MusicList = Titles({u"alpha"});
    ASSERT_TRUE(file.Open(SystemPath(path), XMLFile::MODE_READ));
    EXPECT_TRUE(AUDIOSYSTEM()->Load(file, 58));
    // A missing block counts as success and the list already in memory stays. Load does not clear
    // it.
    EXPECT_EQ(AUDIOSYSTEM()->m_MusicList, Titles({u"alpha"}));
}

// --- music -----------------------------------------------------------------------------------------

TEST_F(AudioSystemOnTest, MusicFadeEndsAfterAboutThreeSeconds)
{
    audio->m_MusicList = Titles({u"alpha", u"beta", u"gamma"});
    ASSERT_TRUE(audio->PlayMusic(false, 0, false));
    ASSERT_TRUE(device->IsMusicPlaying());
    ASSERT_TRUE(audio->StopMusic(true));

    Tick(); // the fade starts at full volume
    EXPECT_FLOAT_EQ(device->GetMusicGain(), 1.0f);
    // The factor falls in a straight line over the 3 seconds: 1 - 1.5 / 3 = 0.5 here, 1 - 2.9 / 3
    // = 1/30 at the next step, and about 0.0067 after 2.98 s. Below 0.01 the fade counts as
    // finished.
    g_now += 1500;
    Tick();
    EXPECT_NEAR(device->GetMusicGain(), 0.5f, 0.001f);
    g_now += 1400; // 2.9 s
    Tick();
    EXPECT_NEAR(device->GetMusicGain(), 1.0f / 30.0f, 0.001f);
    EXPECT_EQ(audio->m_MusicState, MusicStateFadingOut);
    g_now += 80; // 2.98 s: the factor is below 0.01
    Tick();
    EXPECT_EQ(audio->m_MusicState, MusicStateIdle);
    EXPECT_EQ(audio->m_MusicMode, MusicModeNone);
    EXPECT_FALSE(device->IsMusicPlaying());
    g_now += 1000;
    Tick(); // mode None: nothing follows
    EXPECT_FALSE(device->IsMusicPlaying());
}

TEST_F(AudioSystemOnTest, MusicFadeRestartsAfterALongGapAndIsFollowedByTheNextTitle)
{
    audio->m_MusicList = Titles({u"alpha", u"beta", u"gamma"});
    // The arguments are whether to fade out what is playing first, the index of the title, and
    // whether to play in list order.
    ASSERT_TRUE(audio->PlayMusic(false, 0, true));
    ASSERT_TRUE(audio->PlayMusic(true, 5, true)); // fades; the index is not used
    EXPECT_EQ(audio->m_MusicState, MusicStateFadingOut);

    Tick();
    // Taken literally, 3.5 s of a 3 s fade would give a factor below zero and cut the music off.
    // The system instead drops the start time it had, stays at full gain and keeps fading.
    g_now += 3500; // more than the fade between the first two ticks
    Tick();
    EXPECT_FLOAT_EQ(device->GetMusicGain(), 1.0f);
    EXPECT_EQ(audio->m_MusicState, MusicStateFadingOut);
    Tick(); // starts over
    // Counted from the new start, 2.99 s leaves a factor of about 0.0033. That is below 0.01, so
    // the fade ends here.
    g_now += 2990;
    Tick();
    // In order: the title after the current one follows on the same tick.
    EXPECT_EQ(audio->m_MusicState, MusicStatePlayingInOrder);
    EXPECT_EQ(audio->m_MusicIndex, 1u);
    EXPECT_TRUE(device->IsMusicPlaying());
    // The finished fade must not carry over: the new title starts at full gain.
    EXPECT_FLOAT_EQ(device->GetMusicGain(), 1.0f);
}

TEST_F(AudioSystemOnTest, DuckedMusicDropsAtOnceAndComesBackByItself)
{
    audio->m_MusicList = Titles({u"alpha", u"beta", u"gamma"});
    ASSERT_TRUE(audio->PlayMusic(false, 0, false));
    MusicVolumePercent = 80;
    Tick();
    EXPECT_FLOAT_EQ(device->GetMusicGain(), 0.8f);

    // Takes effect inside the call: volume 0.8 times duck 0.1 is 0.08.
    audio->DuckMusic(0.1f);
    EXPECT_NEAR(device->GetMusicGain(), 0.08f, 0.0001f); // before the next tick
    Tick();
    EXPECT_NEAR(device->GetMusicGain(), 0.08f, 0.0001f);
    // The way back is a straight line of 2 seconds from the duck's level to 1. From 0.1, one
    // second gives 0.1 + 0.9 * 0.5 = 0.55, and from 0.5 it gives 0.75.
    g_now += 1000; // half-way back
    Tick();
    EXPECT_NEAR(device->GetMusicGain(), 0.8f * 0.55f, 0.0001f);
    // A second duck starts over from its own level.
    audio->DuckMusic(0.5f);
    g_now += 1000;
    Tick();
    EXPECT_NEAR(device->GetMusicGain(), 0.8f * 0.75f, 0.0001f);
    g_now += 1000;
    Tick();
    EXPECT_FLOAT_EQ(device->GetMusicGain(), 0.8f);
    EXPECT_FLOAT_EQ(audio->GetMusicDuckFactor(), 1.0f);
    // The clock wrapping past the duck's start counts as time gone by, not as a step back.
    g_now = 0xFFFFFF00u;
    audio->DuckMusic(0.1f);
    // The clock goes from 0xFFFFFF00 past zero to 0x100. Unsigned subtraction still yields 0x200,
    // so 512 ms have passed and the factor is about 0.33. A signed or widened difference would
    // break this.
    g_now += 0x200u;
    EXPECT_NEAR(audio->GetMusicDuckFactor(), 0.1f + 0.9f * 0.512f / 2.0f, 0.0001f);

    // A fade and a duck multiply.
    g_now += 5000;
    ASSERT_TRUE(audio->StopMusic(true));
    Tick();
    g_now += 1500;
    audio->DuckMusic(0.5f);
    Tick();
    EXPECT_NEAR(device->GetMusicGain(), 0.8f * 0.5f * 0.5f, 0.001f);
}

// OnDeviceNotify may be called on another thread, so it only leaves a note, and the next Tick acts
// on it. The threads are joined at once, which makes sure the note is there before the main thread
// goes on.
TEST_F(AudioSystemOnTest, MusicEndFromTheStreamingThreadIsHandledOnTheMainThread)
{
    audio->m_MusicList = Titles({u"alpha", u"beta", u"gamma"});
    ASSERT_TRUE(audio->PlayMusic(false, 0, true));

    // A report that arrives while a title plays is stale and changes nothing.
    std::thread([this] { audio->OnDeviceNotify(AudioDeviceEventMusicFinished, 0); }).join();
    // The device still plays alpha, so the waiting report is thrown away. Acting on it would skip
    // to beta in the middle of a title.
    Tick();
    EXPECT_EQ(audio->m_MusicIndex, 0u);
    EXPECT_EQ(audio->m_MusicState, MusicStatePlayingInOrder);
    EXPECT_TRUE(device->IsMusicPlaying());

    // Now the device has no music, which is what tells a real end from a stale report in the Tick
    // below.
    device->ReleaseMusic(); // the stream has run out
    std::thread([this] { audio->OnDeviceNotify(AudioDeviceEventMusicFinished, 0); }).join();
    // Untouched off the main thread.
    EXPECT_EQ(audio->m_MusicState, MusicStatePlayingInOrder);
    audio->OnDeviceNotify(AudioDeviceEventReservedReleased, 0); // ignored
    Tick();
    EXPECT_EQ(audio->m_MusicIndex, 1u);
    EXPECT_EQ(audio->m_MusicState, MusicStatePlayingInOrder);
    EXPECT_TRUE(device->IsMusicPlaying());
}

TEST_F(AudioSystemOnTest, MusicListChanges)
{
    audio->SetMusicList(Titles({u"alpha", u"beta"}));
    EXPECT_EQ(audio->m_MusicState, MusicStatePlayingShuffled);
    EXPECT_EQ(audio->m_MusicIndex, 0u);

    // The playing title at another position keeps playing.
    audio->SetMusicList(Titles({u"gamma", u"alpha"}));
    // The index follows alpha from position 0 to position 1, so the next title is chosen from the
    // right place.
    EXPECT_EQ(audio->m_MusicIndex, 1u);
    EXPECT_EQ(audio->m_MusicState, MusicStatePlayingShuffled);

    // Unknown titles end the music and switch the mode off.
    audio->SetMusicList(Titles({u"missing"}));
    EXPECT_EQ(audio->m_MusicState, MusicStateIdle);
    EXPECT_EQ(audio->m_MusicMode, MusicModeNone);
    EXPECT_FALSE(device->IsMusicPlaying());

    // An empty list fades, also with nothing playing.
    audio->SetMusicList(WStringList());
    // The state alone shows the fade here, since the unknown title before has already ended the
    // music.
    EXPECT_EQ(audio->m_MusicState, MusicStateFadingOut);
    EXPECT_TRUE(audio->m_MusicList.empty());

    // Two shuffled titles alternate strictly.
    audio->m_MusicList = Titles({u"alpha", u"beta"});
    // NextMusicIndex also moves m_MusicIndex to its answer. From 0 the four rounds therefore give
    // 1, 0, 1, 0, which is round % 2.
    audio->m_MusicIndex = 0;
    for (uint32 round = 1; round <= 4; ++round)
        EXPECT_EQ(audio->NextMusicIndex(true), round % 2);
    // Three or more never repeat the current title, except a draw of n giving title 0.
    audio->m_MusicList = Titles({u"alpha", u"beta", u"gamma"});
    for (int i = 0; i < 50; ++i)
    {
        // Read before the call, because the call changes it.
        const uint32 before = audio->m_MusicIndex;
        const uint32 next = audio->NextMusicIndex(true);
        EXPECT_LT(next, 3u);
        EXPECT_TRUE(next != before || next == 0);
    }
}

TEST_F(AudioSystemOnTest, ListenerFollowsTheCameraOnceThereIsOne)
{
    // Without a camera the listener is left unplaced instead of being put at the origin, where
    // sounds nearby would count as close.
    g_hasCamera = false;
    Tick();
    EXPECT_FALSE(audio->m_ListenerValid);
    g_hasCamera = true;
    g_camera = NiPoint3(10.0f, 20.0f, 30.0f);
    Tick();
    EXPECT_TRUE(audio->m_ListenerValid);
    EXPECT_EQ(audio->m_ListenerPosition, g_camera);
    // Makes the old position invalid, so nothing is measured from the previous location until a
    // Tick finds a camera again.
    audio->ResetForLocation();
    EXPECT_FALSE(audio->m_ListenerValid);
}

// --- volumes and sounds --------------------------------------------------------------------------

TEST_F(AudioSystemOnTest, NegativeVolumesGiveSilenceNotAHugeGain)
{
    const uint32 handle = audio->CreateSound(u"hum", u"sound", 16);
    ASSERT_NE(handle, 0u);
    Tick();
    // The second argument makes the sound loop, the third keeps it playing while the game is
    // paused.
    audio->PlaySound(handle, true, false);
    ASSERT_TRUE(Sound(handle)->IsPlaying());

    // Clamping has to come before the conversion to an unsigned percentage, where a negative
    // number could turn into a huge one.
    audio->SetSoundVolume(-1.0f);
    EXPECT_EQ(SoundVolumePercent, 0u);
    EXPECT_FLOAT_EQ(Sound(handle)->GetGain(), 0.0f);
    // A looping sound that holds a voice waits on the resume list at volume 0.
    EXPECT_TRUE(Sound(handle)->HasStateFlag(SoundStatePaused));
    EXPECT_EQ(audio->m_ResumeList, STDvector<uint32>{handle});

    audio->m_MusicList = Titles({u"alpha"});
    ASSERT_TRUE(audio->PlayMusic(false, 0, false));
    audio->ApplyMusicVolume(-3.0f);
    EXPECT_FLOAT_EQ(device->GetMusicGain(), 0.0f);
    audio->ApplyMusicVolume(4.0f);
    EXPECT_FLOAT_EQ(device->GetMusicGain(), 1.0f);
}

TEST_F(AudioSystemOnTest, OneShotsAndSpeech)
{
    Tick();
    SoundVolumePercent = 0;
    audio->PlayOneShotSound(u"step", u"sound", OneShotEffect, 1.0f);
    audio->PlayOneShotSound(u"step", u"sound", OneShotVoice, 1.0f);
    EXPECT_TRUE(audio->m_OneShotSounds.empty()); // not even created at volume 0

    uint32 ended = 0;
    struct Listener
    {
        uint32* ended;
        void OnEnded(uint32 handle) { *ended = handle; }
    } listener{&ended};
    audio->m_SpeechEndedCallback =
        NewCallback<MethodCallback1Param<Listener, void, uint32>>(&listener, &Listener::OnEnded);

    // Speech goes by its own percentage, still 100 here, so it plays although the volume for
    // effects and voices is 0.
    audio->PlayOneShotSound(u"hum", u"sound", OneShotSpeech, 1.0f);
    const uint32 first = audio->m_SpeechSound;
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(Sound(first)->HasStateFlag(SoundStateReservedSlot));
    EXPECT_TRUE(Sound(first)->IsPlaying());

    // A new speech stops the last one, which still reports its end when collected.
    audio->PlayOneShotSound(u"step", u"sound", OneShotSpeech, 1.0f);
    const uint32 second = audio->m_SpeechSound;
    EXPECT_NE(second, first);
    EXPECT_FALSE(Sound(first)->IsPlaying());
    // Stopping a one-shot leaves it in the list. This pass takes it out, releases it on the device
    // and calls the callback with its handle, while the speech still playing stays.
    audio->UpdateOneShotSounds(EventData());
    EXPECT_EQ(ended, first);
    EXPECT_EQ(Sound(first), nullptr);
    EXPECT_EQ(audio->m_OneShotSounds, std::list<uint32>{second});
}

// The message boxes' one sound: a path below the audio folders, with or without its
// extension, plays once at the speech volume (muted at 0); the next one releases it, and an
// unknown file leaves none current.
TEST_F(AudioSystemOnTest, AMessageSoundPlaysAtTheSpeechVolumeAndTheNextReplacesIt)
{
    // No camera has placed the listener (the main menu has none): a box's sound plays all the same.
    g_hasCamera = false;
    SpeechVolumePercent = 40;
    const uint32 first = audio->PlayMessageSound(u"sound\\hum.wav");
    ASSERT_NE(first, 0u);
    EXPECT_EQ(audio->m_MessageSound, first);
    ASSERT_NE(Sound(first), nullptr);
    EXPECT_FALSE(audio->m_ListenerValid);
    EXPECT_TRUE(Sound(first)->IsPlaying());
    EXPECT_FLOAT_EQ(Sound(first)->GetGain(), 0.4f);

    SpeechVolumePercent = 0;
    // At volume 0 a message sound is still created and gets a handle, unlike the one-shot effects,
    // which are skipped.
    const uint32 second = audio->PlayMessageSound(u"sound/step");
    ASSERT_NE(second, 0u);
    EXPECT_EQ(Sound(first), nullptr) << "the first one is released";
    EXPECT_FLOAT_EQ(Sound(second)->GetGain(), 0.0f);

    // The previous sound is released even though the new one cannot be found, so a failed call
    // leaves silence and a current handle of 0.
    EXPECT_EQ(audio->PlayMessageSound(u"sound\\nosuchsound.wav"), 0u);
    EXPECT_EQ(audio->m_MessageSound, 0u);
    EXPECT_EQ(Sound(second), nullptr);

    audio->PlayMessageSound(u"sound\\hum");
    ASSERT_NE(audio->m_MessageSound, 0u);
    const uint32 third = audio->m_MessageSound;
    audio->ReleaseMessageSound();
    EXPECT_EQ(audio->m_MessageSound, 0u);
    EXPECT_EQ(Sound(third), nullptr);
}

TEST_F(AudioSystemOnTest, NamedSoundsAndThePauseRule)
{
    const uint32 click = audio->GetNamedSoundHandle(NamedSoundMouseClick);
    ASSERT_NE(click, 0u);
    EXPECT_EQ(audio->GetNamedSoundHandle(NamedSoundRain), 0u); // no such file

    Tick();
    audio->PlayNamedSound(NamedSoundMouseClick, true, false, 0.5f);
    EXPECT_TRUE(Sound(click)->IsPlaying());
    EXPECT_FLOAT_EQ(Sound(click)->GetGain(), 0.5f);

    const uint32 kept = audio->CreateSound(u"hum", u"sound", 16);
    audio->PlaySound(kept, false, true);

    // Speed 0 is what pausing the game means to the audio system. It notices on the next
    // UpdateAllSounds, not at once.
    AITIME()->SetTimeSpeed(0);
    audio->UpdateAllSounds(EventData());
    EXPECT_TRUE(audio->m_Paused);
    EXPECT_TRUE(Sound(click)->HasStateFlag(SoundStatePaused));
    EXPECT_EQ(audio->m_ResumeList, STDvector<uint32>{click}); // looping
    EXPECT_TRUE(Sound(kept)->IsPlaying());                    // keeps playing while paused
}

// --- object and environment sounds ---------------------------------------------------------------

TEST_F(AudioSystemOnTest, ObjectSoundRegistration)
{
    const HashKey walk = HashKeyCache::GetKey("soundwalk");
    // Registration looks up an object's variables by the keys in this shared table, so the key
    // must be in its slot before the objects are registered.
    GetAnimationSoundKeys()[3] = walk;

    GameObjectPtr loopOnly = MakeObject(501, NiPoint3());
    loopOnly->AddVariable<String>("sound", String("hum"));
    GameObjectPtr both = MakeObject(502, NiPoint3());
    both->AddVariable<String>("soundwalk", String("step"));
    both->AddVariable<String>("sound", String("missing"));
    GameObjectPtr silent = MakeObject(503, NiPoint3());

    EXPECT_TRUE(audio->RegisterObjectSounds(loopOnly));
    EXPECT_TRUE(audio->RegisterObjectSounds(both));
    EXPECT_TRUE(audio->RegisterObjectSounds(silent));
    // Put back at once, as the table is shared with other tests. The lookup by walk further down
    // still works, because the record holds the key itself.
    GetAnimationSoundKeys()[3] = HashKey(0);

    const ObjectSoundRecord* record = audio->GetObjectSoundRecord(501);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->sounds.empty());
    EXPECT_NE(record->loopSound, 0u);
    // Key 0 stands for the looping sound, which is kept apart from the list of animation sounds.
    EXPECT_EQ(audio->GetObjectSound(501, HashKey(0)), record->loopSound);
    EXPECT_TRUE(Sound(record->loopSound)->IsPositional());

    EXPECT_NE(audio->GetObjectSound(502, walk), 0u);
    EXPECT_EQ(audio->GetObjectSound(502, HashKey(0)), 0u); // unknown loop sound left out
    // An object with no sounds still registers successfully, but no record is made for it.
    EXPECT_EQ(audio->GetObjectSoundRecord(503), nullptr);
    EXPECT_EQ(audio->GetObjectSound(503, HashKey(0)), 0u);

    // A second registration keeps the first record and gives its reference back.
    const int32 references = loopOnly->GetRefCount();
    EXPECT_TRUE(audio->RegisterObjectSounds(loopOnly));
    EXPECT_EQ(audio->GetObjectSoundRecord(501), record);
    EXPECT_EQ(loopOnly->GetRefCount(), references);

    // Copied first, because the record may not be read any more once the object is unregistered.
    const uint32 loop = record->loopSound;
    audio->UnregisterObjectSounds(501);
    EXPECT_EQ(audio->GetObjectSoundRecord(501), nullptr);
    EXPECT_EQ(Sound(loop), nullptr);
}

TEST_F(AudioSystemOnTest, ObjectSoundPitchStaysInItsBand)
{
    GameObjectPtr object = MakeObject(510, NiPoint3());
    object->AddVariable<String>("sound", String("hum"));
    ASSERT_TRUE(audio->RegisterObjectSounds(object));
    const uint32 handle = audio->GetObjectSound(510, HashKey(0));

    // Both start outside the band on the wrong side, so the first pitch drawn replaces them.
    float low = 10.0f;
    float high = 0.0f;
    for (int i = 0; i < 300; ++i)
    {
        ASSERT_TRUE(audio->InitObjectSound(handle, object));
        low = std::min(low, Sound(handle)->GetPitch());
        high = std::max(high, Sound(handle)->GetPitch());
    }
    EXPECT_GE(low, 0.95f);
    EXPECT_LE(high, 1.05f);
    // Guards against a pitch that is always the same, which would pass the two limits above.
    EXPECT_GT(high - low, 0.05f);

    // From the first position update on, the object's scale sets the pitch.
    struct Case
    {
        float scale;
        float pitch;
    };
    object->AddVariable<float>("morphscale", 1.0f);
    // The pitch is 2 minus the scale, so larger objects sound lower: 1.5 gives 0.5 and 0.2 gives
    // 1.8. A scale of -1 would give 3 and is held at 2.
    for (const Case c : {Case{1.5f, 0.5f}, Case{0.2f, 1.8f}, Case{-1.0f, 2.0f}})
    {
        object->GetVariable<float>(HashKeyCache::GetKey("morphscale")) = c.scale;
        ASSERT_TRUE(audio->UpdateObjectSoundPosition(*Sound(handle), object));
        EXPECT_FLOAT_EQ(Sound(handle)->GetPitch(), c.pitch) << c.scale;
    }
}

TEST_F(AudioSystemOnTest, LoopingObjectSoundWaitsUntilTheListenerComesNear)
{
    GameObjectPtr object = MakeObject(520, NiPoint3(4000.0f, 0.0f, 0.0f));
    object->AddVariable<String>("sound", String("hum"));
    ASSERT_TRUE(audio->RegisterObjectSounds(object));
    const uint32 handle = audio->GetObjectSound(520, HashKey(0));
    Tick();

    // False means it is not playing yet, not that it is lost: the sound is marked paused and put
    // on the resume list, where UpdateAllSounds looks at it again.
    EXPECT_FALSE(audio->PlayObjectSound(object, handle, true));
    EXPECT_TRUE(Sound(handle)->HasStateFlag(SoundStatePaused));
    EXPECT_EQ(audio->m_ResumeList, STDvector<uint32>{handle});
    // The owner is the object's id, which leads back from a sound on the resume list to its
    // object.
    EXPECT_EQ(Sound(handle)->GetOwner(), 520);

    // The measure is the table root: 3,414 units is still too far.
    g_camera = NiPoint3(586.0f, 0.0f, 0.0f);
    // The object is 4000 - 586 = 3414 away, which measures as about 3405.9 and so lies beyond the
    // default maximum of 3400.
    Tick();
    audio->UpdateAllSounds(EventData());
    EXPECT_FALSE(Sound(handle)->IsPlaying());
    g_camera = NiPoint3(600.0f, 0.0f, 0.0f); // 3,400 units measure about 3,396
    Tick();
    audio->UpdateAllSounds(EventData());
    EXPECT_TRUE(audio->m_ResumeList.empty());
    EXPECT_TRUE(Sound(handle)->IsPlaying());

    // Out of range again: paused and listed once more.
    g_camera = NiPoint3(-1000.0f, 0.0f, 0.0f);
    Tick();
    audio->UpdateAllSounds(EventData());
    EXPECT_TRUE(Sound(handle)->HasStateFlag(SoundStatePaused));
    EXPECT_EQ(audio->m_ResumeList, STDvector<uint32>{handle});

    // An entry whose object has left the world is dropped.
    GameObjectManager::GetInstance()->RemoveObject(520);
    audio->UpdateAllSounds(EventData());
    EXPECT_TRUE(audio->m_ResumeList.empty());
}

TEST_F(AudioSystemOnTest, EnvironmentSoundsFollowHeightAndWater)
{
    struct Case
    {
        float height;
        float factor;
    };
    // Full volume up to 1500, then a straight fall to 0.25 at 3000, where it stays. Half-way, at
    // 2250, that is 1 - 0.75 * 0.5 = 0.625.
    for (const Case c :
         {Case{1499.0f, 1.0f}, Case{2250.0f, 0.625f}, Case{3000.0f, 0.25f}, Case{10000.0f, 0.25f}})
        EXPECT_FLOAT_EQ(audio->GetEnvironmentHeightFactor(c.height), c.factor) << c.height;

    audio->SetEnvironmentSoundList(Titles({u"birds"}));
    audio->m_UnderwaterSoundNames = Titles({u"deep"});
    g_camera = NiPoint3(0.0f, 0.0f, 2250.0f);
    Tick();
    const uint32 land = audio->m_EnvironmentSound;
    ASSERT_NE(land, 0u);
    EXPECT_TRUE(Sound(land)->IsPlaying());
    // The sound volume is 100 percent, so the gain is the height factor alone.
    EXPECT_FLOAT_EQ(Sound(land)->GetGain(), 0.625f);

    // Diving stops the land sound and starts a looping underwater one on the same tick.
    audio->m_UnderwaterDepth = 5.0f;
    // Any depth above 0 in this test means the camera is under water, and 0 means it is out again.
    Tick();
    EXPECT_FALSE(Sound(land)->IsPlaying());
    ASSERT_NE(audio->m_UnderwaterSound, 0u);
    EXPECT_TRUE(Sound(audio->m_UnderwaterSound)->IsPlaying());
    EXPECT_TRUE(Sound(audio->m_UnderwaterSound)->HasStateFlag(SoundStateLooping));

    // Surfacing: the stopped land sound goes on the first tick, a new one on the next.
    audio->m_UnderwaterDepth = 0.0f;
    Tick();
    EXPECT_EQ(audio->m_EnvironmentSound, 0u);
    EXPECT_EQ(Sound(land), nullptr);
    Tick();
    EXPECT_NE(audio->m_EnvironmentSound, 0u);

    WStringList out = Titles({u"x", u"y", u"z"});
    audio->m_UnderwaterSoundNames.clear();
    audio->GetUnderwaterSoundList(out);
    EXPECT_EQ(out.size(), 3u); // an empty list leaves the output alone
}
} // namespace
