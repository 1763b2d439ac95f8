// OpenAL picks its output once per process, so the scenarios that need another output
// run in a child process: this test binary started again with SKYROUTE_AUDIO_CHILD set,
// which runs the scenario before the first test and exits with its result.
#include <gtest/gtest.h>

#include <AL/alc.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "AudioTestSupport.h"
#include "base/application/audio/OpenALAudioDevice.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"

extern char** environ;

namespace
{
WString g_consoleRecords;

void CaptureConsole(const WString& record)
{
    g_consoleRecords += record + u"\n";
}

bool ReportsNoOutput()
{
    return g_consoleRecords.find(u"No audio output device was found.") != WString::npos ||
           g_consoleRecords.find(u"The audio output device could not be opened.") != WString::npos;
}

// With SKYROUTE_AUDIO_EARLY=take the output starts opening on its own thread just before
// Initialize, which then waits for it; with =discard that output is thrown away unused first.
void OpenEarly()
{
    const char* early = std::getenv("SKYROUTE_AUDIO_EARLY");
    if (!early)
        return;
    OpenALAudioDevice::StartOpeningOutput();
    if (std::string(early) == "discard")
        OpenALAudioDevice::DiscardEarlyOutput();
}

// Plays the sound named by SKYROUTE_AUDIO_SOUND for half a second. Exit 0: played;
// 3: no output device, said in a console record, and creating and playing sounds still did
// nothing harmful.
int RunChild(const std::string& mode)
{
    const char* sound = std::getenv("SKYROUTE_AUDIO_SOUND");
    const std::u16string path = win32::FromFileSystemPath(sound ? sound : "");
    ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&CaptureConsole));
    OpenEarly();
    auto device = std::make_unique<OpenALAudioDevice>();
    const bool opened = device->Initialize(0, nullptr);
    device->AllocateSources(4);
    const int32 handle = device->CreateSound(WString(path.begin(), path.end()), 0);
    if (AudioSound* s = device->FindSound(handle))
        s->Play();
    device->PlayMusic();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    device.reset();
    if (mode == "nodevice")
        return !opened && handle == 0 && ReportsNoOutput() ? 3 : 1;
    return opened && handle != 0 ? 0 : 1;
}

// Opens the output and answers its mixing periods a second, plus 100 when OpenAL's
// configuration variable is not as it was before. With SKYROUTE_AUDIO_PREPARED the
// variables are set first, as the program does before its first thread; then the opening
// must leave the environment as it found it (plus 200 when not) until they are released.
int RunPeriodChild()
{
    const char* before = std::getenv("ALSOFT_CONF");
    const std::string saved = before ? before : "";
    const bool prepared = std::getenv("SKYROUTE_AUDIO_PREPARED") != nullptr;
    if (prepared)
        OpenALAudioDevice::PrepareEnvironment();
    char** const list = environ;
    const char* set = std::getenv("ALSOFT_CONF");
    const std::string setText = set ? set : "";
    // The start-up prepares them once more, after the entry: that changes nothing either,
    // not even the file named (a new one may take the same descriptor number).
    struct stat file = {};
    const bool named = set && stat(set, &file) == 0;
    if (prepared)
        OpenALAudioDevice::PrepareEnvironment();
    OpenEarly();
    OpenALAudioDevice device;
    if (!device.Initialize(0, nullptr))
        return 99;
    ALCint refresh = 0;
    alcGetIntegerv(alcGetContextsDevice(alcGetCurrentContext()), ALC_REFRESH, 1, &refresh);
    int changed = 0;
    if (prepared)
    {
        const char* during = std::getenv("ALSOFT_CONF");
        struct stat now = {};
        if (environ != list || (during == nullptr) != (set == nullptr) || (during && setText != during) ||
            (named && (stat(during, &now) != 0 || now.st_ino != file.st_ino)))
            changed = 200;
        OpenALAudioDevice::ReleaseEnvironment();
    }
    const char* after = std::getenv("ALSOFT_CONF");
    const bool same = (before == nullptr) == (after == nullptr) && (!after || saved == after);
    return std::min<int>(refresh, 98) + (same ? 0 : 100) + changed;
}

// Runs the child's scenario once the test main has set the process up, before any test.
class ChildScenario : public testing::Environment
{
public:
    void SetUp() override
    {
        if (const char* mode = std::getenv("SKYROUTE_AUDIO_CHILD"))
            testsupport::ExitChild(std::string(mode) == "period" ? RunPeriodChild() : RunChild(mode));
    }
};

[[maybe_unused]] testing::Environment* const g_childScenario =
    testing::AddGlobalTestEnvironment(new ChildScenario);

// Runs this binary again as a child with extra environment, its standard error into
// errorFile when one is named; answers its exit code, or -1 when it did not end within the
// limit (it is then killed).
int RunAsChild(const std::vector<std::string>& extra, const std::string& errorFile = {})
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ALSOFT_", 7) != 0)
            env.emplace_back(*e);
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    char* argv[] = {self.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -2;
    int status = 0;
    for (int i = 0; i < 1000; ++i)
    {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

TEST(AudioOutputTest, APlayedSoundReachesTheOutput)
{
    const std::string folder = testsupport::MakeTempFolder("waveout");
    const std::string output = folder + "/out.wav";
    const std::string config = folder + "/alsoftrc";
    testsupport::WriteFile(config,
                           "[general]\ndrivers = wave\nsample-type = int16\n[wave]\nfile = " + output + "\n");
    const std::string sound = audiotest::SampleSoundFile("sound/buildobject.wav");

    // Opened by Initialize itself, taken from the early opening while that still runs, and
    // opened by Initialize after an early output was thrown away.
    for (const char* early :
         {"SKYROUTE_AUDIO_NOTEARLY=1", "SKYROUTE_AUDIO_EARLY=take", "SKYROUTE_AUDIO_EARLY=discard"})
    {
        SCOPED_TRACE(early);
        std::remove(output.c_str());
        ASSERT_EQ(RunAsChild({"SKYROUTE_AUDIO_CHILD=wave", "ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + config,
                              "SKYROUTE_AUDIO_SOUND=" + sound, early}),
                  0);
        const std::string written = testsupport::ReadFile(output);
        ASSERT_GT(written.size(), 44u + 1000u);
        // Past the header the writer stores 16-bit samples (or floats); any clearly non-zero
        // sample means the tone came through.
        int loud = 0;
        for (std::size_t i = 44; i + 1 < written.size(); i += 2)
        {
            const int16 v = static_cast<int16>(static_cast<uint8>(written[i]) |
                                               (static_cast<uint8>(written[i + 1]) << 8));
            if (v > 1000 || v < -1000)
                ++loud;
        }
        EXPECT_GT(loud, 100);
    }
}

// An unknown driver, and ALSA reached with a configuration that has no cards and no
// default device, where the library has messages to write. Nothing reaches standard error
// unless the user asked for OpenAL Soft's log.
TEST(AudioOutputTest, WithoutAnOutputDeviceNothingPlaysAndNothingBreaks)
{
    const std::string folder = testsupport::MakeTempFolder("nodevice");
    const std::string config = folder + "/alsoftrc";
    testsupport::WriteFile(config, "[general]\n");
    const std::string alsaConfig = folder + "/asound.conf";
    testsupport::WriteFile(alsaConfig, "");
    const std::string errors = folder + "/stderr";
    const char* const drivers[] = {"ALSOFT_DRIVERS=nosuchdriver", "ALSOFT_DRIVERS=alsa"};
    for (const char* driver : drivers)
        for (const char* early : {"SKYROUTE_AUDIO_NOTEARLY=1", "SKYROUTE_AUDIO_EARLY=take"})
        {
            SCOPED_TRACE(std::string(driver) + " " + early);
            EXPECT_EQ(RunAsChild({"SKYROUTE_AUDIO_CHILD=nodevice", driver, "ALSOFT_CONF=" + config,
                                  "ALSA_CONFIG_PATH=" + alsaConfig, early,
                                  "SKYROUTE_AUDIO_SOUND=" + audiotest::SampleSoundFile("sound/mouseclick.wav")},
                                 errors),
                      3);
            EXPECT_EQ("", testsupport::ReadFile(errors));
        }
    // The user's own switch is left alone.
    RunAsChild({"SKYROUTE_AUDIO_CHILD=nodevice", "ALSOFT_DRIVERS=alsa", "ALSOFT_LOGLEVEL=1",
                "ALSOFT_CONF=" + config, "ALSA_CONFIG_PATH=" + alsaConfig},
               errors);
    EXPECT_NE(std::string::npos, testsupport::ReadFile(errors).find("AL lib: (EE)"));
}

// Nobody hears the null output, so its mixer runs in long periods and wakes rarely. A
// configuration the user names keeps its own period, for any output, and the configuration
// variable is left as it was.
TEST(AudioOutputTest, OnlyTheNullOutputMixesInLongPeriods)
{
    const std::string folder = testsupport::MakeTempFolder("period");
    const std::string config = folder + "/alsoftrc";
    testsupport::WriteFile(config, "[general]\nperiod_size = 1024\n[wave]\nfile = " + folder + "/out.wav\n");
    // Also when the output opens early: the setting reaches that thread's opening, and the
    // variable is taken back once the output is taken.
    // And when the variables were set for the whole start-up first: the opening, early or
    // not, then leaves the environment alone (a variable added while another thread reads
    // the list can pull it from under that thread) until the start-up releases them.
    for (const char* early : {"SKYROUTE_AUDIO_NOTEARLY=1", "SKYROUTE_AUDIO_EARLY=take"})
    {
        for (const char* prepared : {"SKYROUTE_AUDIO_NOTPREPARED=1", "SKYROUTE_AUDIO_PREPARED=1"})
        {
            SCOPED_TRACE(std::string(early) + " " + prepared);
            const int quiet = RunAsChild({"SKYROUTE_AUDIO_CHILD=period", "ALSOFT_DRIVERS=null", early, prepared});
            // Periods of about three eighths of a second: two or three a second.
            EXPECT_GT(quiet, 0);
            EXPECT_LE(quiet, 3);
        }
    }
    for (const char* driver : {"ALSOFT_DRIVERS=null", "ALSOFT_DRIVERS=wave"})
    {
        SCOPED_TRACE(driver);
        const int own = RunAsChild({"SKYROUTE_AUDIO_CHILD=period", driver, "ALSOFT_CONF=" + config});
        EXPECT_GE(own, 40);
        EXPECT_LT(own, 99);
    }
}
} // namespace
