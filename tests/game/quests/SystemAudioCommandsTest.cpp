// The music and sound commands on the audio system over the null output: the music list,
// the next title and its fade, and speech from the language's folder.
#include <gtest/gtest.h>

#include "QuestCommandTestSupport.h"
#include "base/application/audio/AudioDevice.h"
#include "base/application/audio/AudioSystem.h"
#include "base/utils/LanguageImpl.h"
#include "game/quests/PlayMusicList.h"
#include "game/quests/PlayNextMusic.h"
#include "game/quests/PlaySingleSound.h"
#include "game/quests/SetMusicList.h"
#include "tests/base/application/audio/AudioTestSupport.h"

namespace
{
// Only the address matters: SetUp casts it to a window handle, so the audio system gets a non-null
// handle without a real window. At namespace scope the address stays valid for the whole run.
int g_audioWindow = 0;

// Gives each test an initialized audio system that searches one temporary folder. The folder list,
// window handle and volumes are shared statics or globals, so TearDown puts them back to empty,
// null and 0.
class SystemAudioCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Chosen before Initialize below, so that the tests need no sound card.
        audiotest::UseNullOutput();
        const std::string root = testsupport::MakeTempFolder("questaudio");
        audiotest::WavSpec spec;
        // One WAV content serves all four files, so the tests tell titles apart by list, index and
        // state, not by what is heard.
        const std::string wav = audiotest::WavFile(spec, audiotest::CountingData(spec.rate * 4));
        for (const char* title : {"alpha", "beta"})
            testsupport::WriteFile(root + "/music/" + title + ".wav", wav);
        testsupport::WriteFile(root + "/quest01/hello.wav", wav);
        // The same sound name a second time, below the speech folder of one language only. The
        // last test relies on there being no such file for English.
        testsupport::WriteFile(root + "/speech/deutsch/quest01/hello.wav", wav);
        AudioSystem::GetAudioFolderList().push_back(questtest::SystemPath(root));
        AudioSystem::SetWindowHandle(reinterpret_cast<win32::WindowObject*>(&g_audioWindow));
        // Set for every test anew, because the last test turns the sound volume down to 0.
        MusicVolumePercent = SoundVolumePercent = SpeechVolumePercent = 100;
        m_audio = AUDIOSYSTEM();
        // A fatal failure here skips the test body, while TearDown still runs.
        ASSERT_TRUE(m_audio->Initialize());
    }
    void TearDown() override
    {
        // The system goes first, while the folder list and window handle it was started with are
        // still in place.
        AudioSystem::Instance()->Destroy();
        AudioSystem::GetAudioFolderList().clear();
        AudioSystem::SetWindowHandle(nullptr);
        MusicVolumePercent = SoundVolumePercent = SpeechVolumePercent = 0;
    }

    // Not owned by the fixture, and not to be used after TearDown has destroyed the system.
    AudioSystem* m_audio = nullptr;
};

// The form in which a string list is saved: the entry count first, then the entries named by
// index, each with its type after the dot.
const char* const kTwoTitles =
    "<musiclist><size.ul>2</size.ul><vector><0.st>alpha</0.st><1.st>beta</1.st></vector></musiclist>";

TEST_F(SystemAudioCommandsTest, TheMusicListIsSetAndAnEmptyListStopsTheMusic)
{
    auto list = questtest::LoadCommand<SetMusicList>(kTwoTitles);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->Execute());
    EXPECT_EQ(m_audio->m_MusicList, (WStringList{u"alpha", u"beta"}));

    // A list of size 0 needs no vector tag and still loads. That differs from a missing musiclist
    // tag, which fails the load at the end of this test.
    auto empty = questtest::LoadCommand<SetMusicList>("<musiclist><size.ul>0</size.ul></musiclist>");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Execute());
    EXPECT_TRUE(m_audio->m_MusicList.empty());
    // No play command ran in this test, so the fading state comes from setting the lists alone.
    EXPECT_EQ(m_audio->m_MusicState, MusicStateFadingOut);

    objecttest::LogCapture log;
    // Without the required tag no command is made at all: the caller gets null and the reason
    // stands in the log.
    EXPECT_EQ(questtest::LoadCommand<SetMusicList>("<other.l>0</other.l>"), nullptr);
    EXPECT_TRUE(questtest::HasRecord(log.Console(), "Could not load MusicList parameter"));
}

TEST_F(SystemAudioCommandsTest, NextMusicStartsStoppedMusicAndFadesAPlayingTitle)
{
    // Written straight into the member instead of through SetMusicList, so that the state is still
    // idle when the first call comes.
    m_audio->m_MusicList = WStringList{u"alpha", u"beta"};
    PlayNextMusic next;
    // Stopped, no mode: the list's first title from "music", in order.
    ASSERT_EQ(m_audio->m_MusicState, MusicStateIdle);
    EXPECT_TRUE(next.Execute());
    EXPECT_EQ(m_audio->m_MusicState, MusicStatePlayingInOrder);
    EXPECT_EQ(m_audio->m_MusicMode, MusicModeInOrder);
    EXPECT_EQ(m_audio->m_MusicIndex, 0u);
    EXPECT_TRUE(m_audio->GetDevice()->IsMusicPlaying());

    // Playing from the list: the title fades out rather than starting again; a second call
    // leaves the fade alone.
    EXPECT_TRUE(next.Execute());
    EXPECT_EQ(m_audio->m_MusicState, MusicStateFadingOut);
    EXPECT_TRUE(next.Execute());
    EXPECT_EQ(m_audio->m_MusicState, MusicStateFadingOut);

    // An empty list: nothing.
    m_audio->m_MusicList.clear();
    // Put back by hand, since the calls above left the music fading out. Only from idle does the
    // last check show that an empty list starts nothing.
    m_audio->m_MusicState = MusicStateIdle;
    EXPECT_TRUE(next.Execute());
    EXPECT_EQ(m_audio->m_MusicState, MusicStateIdle);
}

TEST_F(SystemAudioCommandsTest, PlayMusicListStartsTheListAtItsFirstTitle)
{
    PlayMusicList play;
    // With no list the command still reports success; having nothing to play is not an error.
    EXPECT_TRUE(play.Execute());
    EXPECT_EQ(m_audio->m_MusicState, MusicStateIdle) << "no list, no music";
    m_audio->m_MusicList = WStringList{u"beta", u"alpha"};
    // An index other than 0 shows that the command starts over: after Execute it must be 0 again,
    // not 1.
    m_audio->m_MusicIndex = 1;
    EXPECT_TRUE(play.Execute());
    EXPECT_EQ(m_audio->m_MusicState, MusicStatePlayingInOrder);
    EXPECT_EQ(m_audio->m_MusicIndex, 0u);
}

TEST_F(SystemAudioCommandsTest, ASpeechSoundComesFromTheLanguagesFolderWhenAsked)
{
    // The language must be loaded before the commands run, as the second case takes its sound from
    // "speech/deutsch/quest01".
    LANGUAGE()->LoadLanguage(u"deutsch", {}, false);
    struct Case
    {
        const char* tags;
        bool plays;
    };
    // The third case loads and executes like the others, but its file does not exist, so only the
    // sound id tells that nothing played.
    const Case cases[] = {
        {"<name.st>hello</name.st><folder.st>quest01</folder.st>", true},
        {"<name.st>hello</name.st><folder.st>quest01</folder.st><uselanguageversion.b>1</uselanguageversion.b>", true},
        {"<name.st>missing</name.st><folder.st>quest01</folder.st>", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tags);
        auto sound = questtest::LoadCommand<PlaySingleSound>(c.tags);
        ASSERT_NE(sound, nullptr);
        // Cleared before each case, or the id left by a sound that played would hide that the next
        // one did not.
        m_audio->m_SpeechSound = 0;
        EXPECT_TRUE(sound->Execute());
        EXPECT_EQ(m_audio->m_SpeechSound != 0, c.plays);
    }
    // Only below "speech\deutsch" is there no such folder for another language.
    LANGUAGE()->LoadLanguage(u"english", {}, false);
    // The tags that played in German now find no file, and Execute still returns true.
    auto other = questtest::LoadCommand<PlaySingleSound>(cases[1].tags);
    ASSERT_NE(other, nullptr);
    m_audio->m_SpeechSound = 0;
    EXPECT_TRUE(other->Execute());
    EXPECT_EQ(m_audio->m_SpeechSound, 0u);

    // A sound volume of 0 plays nothing.
    SoundVolumePercent = 0;
    // The same tags played at volume 100 above. The id is still 0 from the check before, so any
    // sound started here would show.
    auto silent = questtest::LoadCommand<PlaySingleSound>(cases[0].tags);
    ASSERT_NE(silent, nullptr);
    EXPECT_TRUE(silent->Execute());
    EXPECT_EQ(m_audio->m_SpeechSound, 0u);

    objecttest::LogCapture log;
    // Name and folder are each left out in turn, and each has a record of its own.
    EXPECT_EQ(questtest::LoadCommand<PlaySingleSound>("<folder.st>quest01</folder.st>"), nullptr);
    EXPECT_TRUE(questtest::HasRecord(log.Console(), "Could not load name parameter"));
    EXPECT_EQ(questtest::LoadCommand<PlaySingleSound>("<name.st>hello</name.st>"), nullptr);
    EXPECT_TRUE(questtest::HasRecord(log.Console(), "Could not load folder parameter"));
}
} // namespace
