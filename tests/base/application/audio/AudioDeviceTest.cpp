/*
 * Checks how OpenALAudioDevice shares its OpenAL sources among sounds, and how streamed music
 * plays, pauses and ends. The null output is silent but still moves play positions, so tests wait
 * in real time: with WaitFor when something should happen, and with a fixed sleep when nothing
 * should. Tests that play sounds call AllocateSources first, then create sounds by handle and look
 * up the slot each one holds. The device's streaming thread works alongside and reports through
 * Sink, so a report can arrive between any two lines of a test.
 */
#include <gtest/gtest.h>

#include <AL/al.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "base/application/audio/OpenALAudioDevice.h"
#include "base/application/audio/OpenALSound.h"

using namespace audiotest;
using namespace std::chrono_literals;

namespace
{
// Records what the device reports; the streaming thread calls it too.
class Sink
{
public:
    void OnNotify(int32 code, int32)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_codes.push_back(code);
    }
    int Count(int32 code)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(std::count(m_codes.begin(), m_codes.end(), code));
    }
    // The callback holds a plain pointer to this object, so the sink has to outlive the device
    // that reports to it.
    NotifyCallback* Bind()
    {
        return NewCallback<MethodCallback2Param<Sink, void, int32, int32>>(this, &Sink::OnNotify);
    }

private:
    std::mutex m_mutex;
    std::vector<int32> m_codes;
};

// Polls every 10 ms on the steady clock, which changes to the system time do not affect. The last
// check after the limit catches a condition that came true during the final sleep. It only returns
// the outcome, so callers wrap it in an ASSERT or EXPECT.
template <class F> bool WaitFor(F condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

class AudioDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        UseNullOutput();
        m_device = std::make_unique<OpenALAudioDevice>();
        ASSERT_TRUE(m_device->Initialize(0, m_sink.Bind()));
        // The tests ask for up to four slots and expect to get them all, with a music source on
        // top.
        ASSERT_GT(m_device->GetMaxSources(), 8);
    }
    void TearDown() override { m_device.reset(); }

    int32 Create(const std::string& sample, uint8 state = 0)
    {
        const int32 handle = m_device->CreateSound(SampleSound(sample), 0);
        EXPECT_NE(handle, 0) << sample;
        // A failed load has been reported above and gives handle 0, for which FindSound returns
        // null. The flags are set before the caller plays the sound, because they decide its slot
        // and whether it loops.
        if (AudioSound* sound = m_device->FindSound(handle))
            sound->SetStateFlags(state);
        return handle;
    }
    AudioSound* Sound(int32 handle) { return m_device->FindSound(handle); }
    // Gives -1 for a sound that holds no slot, which sets it apart from slot 0, the reserved one.
    int32 SlotOf(int32 handle)
    {
        int32 index = -1;
        return m_device->FindSlotOfSound(handle, index) ? index : -1;
    }

    // Declared before the device and so destroyed after it: the streaming thread may report until
    // the device is gone.
    Sink m_sink;
    std::unique_ptr<OpenALAudioDevice> m_device;
};

TEST_F(AudioDeviceTest, HandlesGrowByOneAndStaleHandlesFindNothing)
{
    EXPECT_EQ(m_device->FindSound(0), nullptr);
    const int32 first = Create("sound/mouseclick.wav");
    m_device->ReleaseSound(first);
    const int32 second = Create("sound/mouseclick.wav");
    // The number of a released sound is not used again, so an old handle cannot reach a newer
    // sound.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(m_device->FindSound(first), nullptr);
    EXPECT_EQ(m_device->FindSoundByName(SampleSound("sound/mouseclick.wav")), second);
    WString upper = SampleSound("sound/mouseclick.wav");
    // The path now ends in .waV: lookup by name is case-sensitive.
    upper.back() = u'V';
    EXPECT_EQ(m_device->FindSoundByName(upper), 0);

    // Stale and unknown handles are ignored everywhere.
    m_device->ReleaseSound(first);
    m_device->ReleaseSound(0);
    m_device->Command(SoundCommandPlay, first);
    EXPECT_EQ(m_device->FindSound(second)->GetHandle(), second);
}

// Four slots leave three for ordinary sounds, because slot 0 is kept for sounds with the reserved
// flag. The music source is a separate one outside the four.
TEST_F(AudioDeviceTest, SlotZeroIsReservedAndOrdinarySoundsShareTheRest)
{
    ASSERT_EQ(m_device->AllocateSources(4), 4);
    for (int32 i = 0; i < 4; ++i)
        EXPECT_NE(m_device->GetSlot(i).source, 0u);
    EXPECT_NE(m_device->GetMusicSlot().source, 0u);

    std::vector<int32> loops;
    for (int i = 0; i < 4; ++i)
    {
        // Looping keeps the sounds playing, so a voice cannot fall free by itself while the slots
        // are checked.
        loops.push_back(Create("sound/buildobject.wav", SoundStateLooping));
        Sound(loops.back())->Play();
    }
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(SlotOf(loops[i]), i + 1);
        EXPECT_TRUE(Sound(loops[i])->IsPlaying());
    }
    // No voice left: the fourth ordinary sound does not play and slot 0 stays free.
    EXPECT_EQ(SlotOf(loops[3]), -1);
    EXPECT_FALSE(Sound(loops[3])->IsPlaying());
    EXPECT_EQ(m_device->FindFreeSlot(), -1);
    EXPECT_EQ(m_device->GetSlot(0).handle, 0);

    // Reserved-slot sounds take slot 0; the second cuts the first off.
    const int32 speechA = Create("sound/photo.wav", SoundStateReservedSlot | SoundStateLooping);
    const int32 speechB = Create("sound/photo.wav", SoundStateReservedSlot | SoundStateLooping);
    Sound(speechA)->Play();
    EXPECT_EQ(SlotOf(speechA), 0);
    Sound(speechB)->Play();
    EXPECT_EQ(SlotOf(speechB), 0);
    EXPECT_FALSE(Sound(speechA)->IsPlaying());
    EXPECT_TRUE(Sound(speechB)->IsPlaying());

    // A released sound gives its voice to the next one.
    m_device->ReleaseSound(loops[1]);
    // loops[1] had slot 2, the second of the ordinary ones, so that is the one that becomes free.
    EXPECT_EQ(m_device->FindFreeSlot(), 2);
    Sound(loops[3])->Play();
    EXPECT_EQ(SlotOf(loops[3]), 2);
    EXPECT_TRUE(Sound(loops[3])->IsPlaying());
}

TEST_F(AudioDeviceTest, AFinishedSoundKeepsItsSlotUntilANewSoundNeedsIt)
{
    // With slot 0 reserved, slot 1 is the only ordinary one, and the second sound has to take it
    // over.
    ASSERT_EQ(m_device->AllocateSources(2), 2);
    const int32 click = Create("sound/mouseclick.wav");
    Sound(click)->Play();
    EXPECT_EQ(SlotOf(click), 1);
    ASSERT_TRUE(WaitFor([&] { return !Sound(click)->IsPlaying(); }, 2000ms));
    // The slot still names the finished sound; it is given up only when another sound needs the
    // voice.
    EXPECT_EQ(m_device->GetSlot(1).handle, click);

    const int32 photo = Create("sound/photo.wav");
    Sound(photo)->Play();
    EXPECT_EQ(SlotOf(photo), 1);
    EXPECT_EQ(SlotOf(click), -1);
}

TEST_F(AudioDeviceTest, SourceCountsFollowTheOutputDevice)
{
    const int32 most = m_device->GetMaxSources();
    EXPECT_LE(most, 512);
    // Asking for more than the output has gives one less than its maximum, because one source is
    // set aside for music.
    EXPECT_EQ(m_device->AllocateSources(600), most - 1);
    EXPECT_EQ(m_device->GetSlotCount(), most - 1);

    // No sources at all: nothing plays, nothing breaks.
    EXPECT_EQ(m_device->AllocateSources(0), 0);
    EXPECT_EQ(m_device->GetSlotCount(), 0);
    EXPECT_EQ(m_device->GetMusicSlot().source, 0u);
    const int32 click = Create("sound/mouseclick.wav");
    Sound(click)->Play();
    EXPECT_FALSE(Sound(click)->IsPlaying());
    // Setting the music succeeds without a source, since it only loads the title; PlayMusic then
    // has nothing to play it on.
    EXPECT_TRUE(m_device->SetMusic(SampleSound("music/theme1.ogg")));
    m_device->PlayMusic();
    EXPECT_FALSE(m_device->IsMusicPlaying());
    EXPECT_EQ(m_device->PauseMusic(true), 0);
}

TEST_F(AudioDeviceTest, PauseFreesTheSlotAndPlayResumesAtTheSavedOffset)
{
    ASSERT_EQ(m_device->AllocateSources(3), 3);
    WavSpec spec;
    const int32 handle =
        m_device->CreateSound(WriteSoundFile("long.wav", WavFile(spec, CountingData(400000))), 0);
    auto* sound = dynamic_cast<OpenALSound*>(Sound(handle));
    ASSERT_NE(sound, nullptr);
    // The 400,000 bytes stay in one static buffer, yet are long enough to be still playing when
    // the test pauses them.
    ASSERT_FALSE(sound->IsStreamed());
    sound->Play();
    // The null output moves play positions on once a mixing period (about a sixth of a second).
    const ALuint source = m_device->GetSlot(SlotOf(handle)).source;
    // Pausing before the position has moved would save offset 0, and resuming could not be told
    // from starting over.
    ASSERT_TRUE(WaitFor(
        [&] {
            ALint played = 0;
            alGetSourcei(source, AL_BYTE_OFFSET, &played);
            return played > 0;
        },
        1000ms));
    sound->Pause();
    EXPECT_EQ(SlotOf(handle), -1);
    EXPECT_TRUE(sound->HasStateFlag(SoundStatePaused));
    const int32 saved = sound->GetSavedOffset();
    EXPECT_GT(saved, 0);

    sound->Play();
    // Looked up again because Pause gave the slot away, and Play may choose another one.
    const int32 slot = SlotOf(handle);
    ASSERT_GT(slot, 0);
    ALint offset = 0;
    alGetSourcei(m_device->GetSlot(slot).source, AL_BYTE_OFFSET, &offset);
    // Not an exact match, because the sound may already have moved on since Play.
    EXPECT_GE(offset, saved);
    EXPECT_FALSE(sound->HasStateFlag(SoundStatePaused));
}

TEST_F(AudioDeviceTest, GainIsAppliedSquaredAndPitchIsClamped)
{
    ASSERT_EQ(m_device->AllocateSources(3), 3);
    const int32 handle = Create("sound/buildobject.wav", SoundStateLooping);
    // Set before Play, while the gain is changed afterwards, so the test covers both a stored
    // value that Play applies and a change to a running source.
    Sound(handle)->SetPitch(3.0f);
    Sound(handle)->Play();
    const ALuint source = m_device->GetSlot(SlotOf(handle)).source;
    Sound(handle)->SetGain(0.5f);
    // The rolloff starts at -1 so that the expected 0 can only come from OpenAL.
    ALfloat gain = 0.0f, pitch = 0.0f, rolloff = -1.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    alGetSourcef(source, AL_PITCH, &pitch);
    alGetSourcef(source, AL_ROLLOFF_FACTOR, &rolloff);
    // 0.5 squared is 0.25. The pitch of 3 is held at 2, and the 0.1 set further down is raised to
    // 0.5.
    EXPECT_FLOAT_EQ(gain, 0.25f);
    EXPECT_FLOAT_EQ(pitch, 2.0f);
    EXPECT_FLOAT_EQ(rolloff, 0.0f); // a 2D sound

    Sound(handle)->SetPitch(0.1f);
    EXPECT_FLOAT_EQ(Sound(handle)->GetPitch(), 0.5f);
}

TEST_F(AudioDeviceTest, PositionalRolloffGrowsWithDistance)
{
    ASSERT_EQ(m_device->AllocateSources(3), 3);
    m_device->SetDistanceScale(0.01f, 0);
    // With the listener at the origin, the x given to SetPosition is the distance itself.
    m_device->SetListenerPosition(0.0f, 0.0f, 0.0f, 0);
    const int32 handle = m_device->CreateSound(SampleSound("sound/buildobject.wav"), SoundFlagPositional);
    AudioSound* sound = Sound(handle);
    sound->SetStateFlags(SoundStateLooping);
    sound->SetMaxDistance(1100.0f);
    sound->SetPosition(600.0f, 0.0f, 0.0f);
    sound->Play();
    const ALuint source = m_device->GetSlot(SlotOf(handle)).source;
    ALfloat rolloff = 0.0f;
    alGetSourcef(source, AL_ROLLOFF_FACTOR, &rolloff);
    // 600 units away gives 0.75 and 50 units gives 0.5. A maximum distance of 0 is the special
    // case below and gives 1.
    EXPECT_FLOAT_EQ(rolloff, 0.75f);

    sound->SetPosition(50.0f, 0.0f, 0.0f);
    // The new position or maximum distance is carried to the source by this call before the value
    // is read back.
    sound->UpdateRolloff();
    alGetSourcef(source, AL_ROLLOFF_FACTOR, &rolloff);
    EXPECT_FLOAT_EQ(rolloff, 0.5f);
    sound->SetMaxDistance(0.0f);
    sound->UpdateRolloff();
    alGetSourcef(source, AL_ROLLOFF_FACTOR, &rolloff);
    EXPECT_FLOAT_EQ(rolloff, 1.0f);
}

// Only a reserved sound that is not playing is reported on release. The one that is playing leaves
// the count at 1, and slot 0 becomes empty.
TEST_F(AudioDeviceTest, ReleasingASilentReservedSoundReportsIt)
{
    ASSERT_EQ(m_device->AllocateSources(3), 3);
    const int32 silent = Create("sound/photo.wav", SoundStateReservedSlot);
    m_device->ReleaseSound(silent);
    EXPECT_EQ(m_sink.Count(AudioDeviceEventReservedReleased), 1);

    const int32 playing = Create("sound/photo.wav", SoundStateReservedSlot | SoundStateLooping);
    Sound(playing)->Play();
    m_device->ReleaseSound(playing);
    EXPECT_EQ(m_sink.Count(AudioDeviceEventReservedReleased), 1);
    EXPECT_EQ(m_device->GetSlot(0).handle, 0);
}

TEST_F(AudioDeviceTest, StreamedMusicReportsItsEndOnce)
{
    ASSERT_EQ(m_device->AllocateSources(3), 3);
    ASSERT_TRUE(m_device->SetMusic(SampleSound("sound/missionobjectiveok.ogg")));
    // Kept because the device resets its own music handle to 0 when the title ends, while the
    // sound can still be found by this number.
    const int32 music = m_device->GetMusicHandle();
    m_device->PlayMusic();
    EXPECT_TRUE(m_device->IsMusicPlaying());
    EXPECT_EQ(m_device->GetMusicSlot().handle, music);

    ASSERT_TRUE(WaitFor([&] { return m_sink.Count(AudioDeviceEventMusicFinished) > 0; }, 3000ms));
    EXPECT_EQ(m_device->GetMusicHandle(), 0);
    EXPECT_FALSE(m_device->IsMusicPlaying());
    // Gives the streaming thread time for further rounds, in which a second report of the same end
    // would show up.
    std::this_thread::sleep_for(450ms);
    EXPECT_EQ(m_sink.Count(AudioDeviceEventMusicFinished), 1);
    // The sound itself stays until it is released.
    EXPECT_NE(Sound(music), nullptr);
    // Releasing the music (as the next title does) deletes the ended title, with its file.
    m_device->ReleaseMusic();
    EXPECT_EQ(Sound(music), nullptr);
    EXPECT_EQ(m_device->FindSoundByName(SampleSound("sound/missionobjectiveok.ogg")), 0);
}

TEST_F(AudioDeviceTest, LoopingStreamedMusicRunsPastItsEnd)
{
    ASSERT_EQ(m_device->AllocateSources(3), 3);
    ASSERT_TRUE(m_device->SetMusic(SampleSound("sound/missionobjectiveok.ogg")));
    Sound(m_device->GetMusicHandle())->SetStateFlag(SoundStateLooping, true);
    m_device->PlayMusic();
    // A fixed sleep, because there is no event to wait for: the point is that no end is reported.
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(m_device->IsMusicPlaying());
    EXPECT_EQ(m_sink.Count(AudioDeviceEventMusicFinished), 0);
}

TEST_F(AudioDeviceTest, PausingTheMusicKeepsItsPlaceButPausingTheSoundEndsIt)
{
    ASSERT_EQ(m_device->AllocateSources(3), 3);
    ASSERT_TRUE(m_device->SetMusic(SampleSound("music/theme1.ogg")));
    const int32 music = m_device->GetMusicHandle();
    m_device->SetMusicGain(0.5f);
    EXPECT_FLOAT_EQ(m_device->GetMusicGain(), 0.5f);
    m_device->PlayMusic();
    // Waits until the title has moved, so that the saved offset below is above 0 and says
    // something about its place.
    ASSERT_TRUE(WaitFor([&] { return m_device->GetMusicOffset() > 0; }, 1000ms));
    // As the application does when it goes to the background: music paused, streams suspended.
    // The stream's rounds that come between the two leave the paused title where it is.
    const int32 offset = m_device->PauseMusic(true);
    EXPECT_GT(offset, 0);
    std::this_thread::sleep_for(250ms);
    // Must be exactly the same offset: a round of the streaming thread may not move, refill or end
    // a paused title.
    EXPECT_EQ(m_device->GetMusicOffset(), offset);
    EXPECT_EQ(m_sink.Count(AudioDeviceEventMusicFinished), 0);
    m_device->SetSuspended(true);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(m_device->GetMusicOffset(), offset);
    // With true the call pauses and returns the offset it stopped at; with false it resumes and
    // returns 0.
    EXPECT_EQ(m_device->PauseMusic(false), 0);
    m_device->SetSuspended(false);
    EXPECT_EQ(m_device->GetMusicHandle(), music);
    EXPECT_TRUE(m_device->IsMusicPlaying());

    // Pausing the sound object instead of the music makes the device let go of the title: the
    // handle becomes 0, and so does the gain it reports.
    Sound(music)->Pause();
    EXPECT_EQ(m_device->GetMusicHandle(), 0);
    EXPECT_FALSE(m_device->IsMusicPlaying());
    EXPECT_EQ(m_device->GetMusicGain(), 0.0f);
}

// A title that runs out while the device is suspended is not reported, because the rounds that
// would notice it are skipped. The report arrives once after resuming.
TEST_F(AudioDeviceTest, ASuspendedDeviceSkipsItsRoundsUntilResumed)
{
    ASSERT_EQ(m_device->AllocateSources(3), 3);
    m_device->SetSuspended(true);
    ASSERT_TRUE(m_device->SetMusic(SampleSound("sound/missionobjectiveok.ogg")));
    m_device->PlayMusic();
    std::this_thread::sleep_for(1200ms);
    EXPECT_EQ(m_sink.Count(AudioDeviceEventMusicFinished), 0);
    m_device->SetSuspended(false);
    EXPECT_TRUE(WaitFor([&] { return m_sink.Count(AudioDeviceEventMusicFinished) == 1; }, 2000ms));
}

TEST_F(AudioDeviceTest, ReleasingAllButTheMusicKeepsTheMusic)
{
    ASSERT_EQ(m_device->AllocateSources(3), 3);
    const int32 click = Create("sound/mouseclick.wav");
    ASSERT_TRUE(m_device->SetMusic(SampleSound("music/theme2.ogg")));
    const int32 music = m_device->GetMusicHandle();
    m_device->PlayMusic();
    m_device->ReleaseAllSoundsExceptMusic();
    EXPECT_EQ(Sound(click), nullptr);
    EXPECT_NE(Sound(music), nullptr);
    EXPECT_TRUE(m_device->IsMusicPlaying());
    // The music had survived the general release, so it takes this separate call to delete its
    // sound and clear the handle.
    m_device->ReleaseMusic();
    EXPECT_EQ(Sound(music), nullptr);
    EXPECT_EQ(m_device->GetMusicHandle(), 0);
}

// Teardown while streams are being refilled: the thread is stopped and joined before the
// output goes, and no round is left waiting.
TEST(AudioDeviceThreadTest, TeardownJoinsTheStreamingThreadWhileStreamsRun)
{
    UseNullOutput();
    for (int round = 0; round < 4; ++round)
    {
        auto device = std::make_unique<OpenALAudioDevice>();
        // The streaming thread starts with the constructor, before Initialize has opened an
        // output, so it has to cope with a device that is not ready.
        EXPECT_TRUE(device->IsThreadRunning());
        ASSERT_TRUE(device->Initialize(0, nullptr));
        ASSERT_EQ(device->AllocateSources(4), 4);
        ASSERT_TRUE(device->SetMusic(SampleSound("music/theme2.ogg")));
        device->PlayMusic();
        for (int i = 0; i < 2; ++i)
        {
            const int32 handle = device->CreateSound(SampleSound("sound/missionobjectiveok.ogg"), 0);
            ASSERT_NE(handle, 0);
            // Looping keeps both sounds streaming, so together with the music three streams are
            // being refilled at teardown.
            device->FindSound(handle)->SetStateFlag(SoundStateLooping, true);
            device->FindSound(handle)->Play();
        }
        // Main-thread calls while rounds run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150 + 60 * round);
        while (std::chrono::steady_clock::now() < until)
        {
            // The results do not matter here; the calls are made to compete with the streaming
            // thread for the device's shared state.
            device->IsMusicPlaying();
            device->SetMusicGain(0.8f);
            device->FindFreeSlot();
        }
        // A bound for a hang, not a speed: checked builds on a loaded machine take seconds.
        const auto start = std::chrono::steady_clock::now();
        device.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    }
}
} // namespace
