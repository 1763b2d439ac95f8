#pragma once
// Damaged copies of a file that a running free game takes in (a quest given, a data entry
// reloaded), swept case by case from the same saved game: the file's sample bytes go back and
// settle the game's data, the saved game is loaded back (through the load dialog's path when
// the last case moved the game elsewhere), then the damaged copy is written over the file and
// taken in, and the game saved and loaded back under it, as a continued game would be. The
// game is then saved, loaded and saved again to the same bytes, and plays on for a few
// frames. No case may write an error record (in the game it ends the program) or stop the
// game.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/utils/StringConversion.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "support/DamageSweep.h"
#include "support/ErrorRecordWatch.h"
#include "support/TestSupport.h"
#include "tests/game/app/RunningFreeGame.h"

namespace apptest
{
// The shipped files of a folder below the data's init folder with that extension, in name
// order, as paths below the data ("init/port/bkk.ini").
inline std::vector<std::string> ShippedFiles(const std::string& folder, const std::string& extension = ".ini")
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SKYROUTE_SOURCE_DIR) / "data/init" / folder))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back("init/" + folder + "/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

inline GameObjectPtr CurrentAvatar()
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar;
}

struct GameFile
{
    std::string name;     // for the sweep's line
    std::string relative; // below the game's data copy: "init/events/fog.ini"
    // Takes the file in as it now is (a reload, the use that follows); false when the game
    // refuses it.
    std::function<bool()> takeIn;
    // With the sample's bytes back: the game's data as it was (a reload), before the saved
    // game is loaded back; none for a file the game reads only when it takes it in.
    std::function<void()> settle;
    // The round trip takes the location's save too, before the profile's: for what lives in
    // the location (animals, workers, the location's economy).
    bool withLocation = false;
    // A second save's difference that a fault found and not mended yet explains (DamageSweep.h).
    std::function<bool(const std::vector<std::uint8_t>&, const std::vector<std::uint8_t>&)> openFault = {};
    // Damaged copies found before, each a text edit of the sample (find, then what replaces
    // it; an empty find appends): they run in every build, before the seeded cases.
    std::vector<std::pair<std::string, std::string>> kept = {};
};

class GameFileSweep
{
public:
    explicit GameFileSweep(const std::string& folder) : m_free(folder) {}

    // The free game and its saved sample; false (with a failure) when either is missing.
    bool Start()
    {
        if (!m_free.Start())
            return false;
        m_location = LOADSAVE()->m_sLocationName;
        if (!USERMANAGER()->SaveGameAs(u"sample") || !LOADSAVE()->SaveLocation(Folder(), u"sample.loc"))
        {
            ADD_FAILURE() << "the sample game is not saved";
            return false;
        }
        return testsupport::ErrorRecordWatch::Take().empty();
    }

    std::string PathOf(const GameFile& file) const { return m_free.m_data.m_folder + "/" + file.relative; }

    // Every file's sweep, the i-th with seed + i, and the cases they ran. A sanitized case
    // costs some twenty times an optimised one: there a default run sweeps one file in
    // kSanitizedFileShare, which ones turning with SKYROUTE_SWEEP_SEED, and every file with
    // kept cases; a long run (with SKYROUTE_SWEEP_CASES set) sweeps them all.
    std::size_t RunAll(const std::vector<GameFile>& files, std::uint32_t seed, std::size_t budget)
    {
        const char* turn = std::getenv("SKYROUTE_SWEEP_SEED");
        const std::size_t first = turn ? std::strtoul(turn, nullptr, 10) : 0;
        const char* cases = std::getenv("SKYROUTE_SWEEP_CASES");
        const std::size_t share = cases && *cases ? 1 : kSanitizedFileShare;
        std::size_t total = 0;
        for (std::size_t i = 0; i < files.size() && !testing::Test::HasFatalFailure(); ++i)
            if ((i + first) % share == 0 || !files[i].kept.empty())
                total += Run(files[i], seed + static_cast<std::uint32_t>(i), budget).cases;
        return total;
    }

    // The file's sweep with the seed and its default budget (the sanitizer build's third).
    testsupport::SweepTally Run(const GameFile& file, std::uint32_t seed, std::size_t budget)
    {
        m_fileSample = testsupport::ReadFile(PathOf(file));
        testsupport::SweepFormat format(file.name, std::vector<std::uint8_t>(m_fileSample.begin(), m_fileSample.end()));
        format.options.seed = seed;
        format.options.text = true;
        format.options.budget = testsupport::SweepBudget(budget);
        for (const auto& [find, insert] : file.kept)
            format.options.kept.push_back(testsupport::TextEdit(format.sample, find, insert));
        // A case is a chain: the sample loaded back, the copy taken in, three loads and saves.
        format.maxSeconds = kCaseSeconds;
        format.load = [&](const std::vector<std::uint8_t>& bytes) {
            const bool loaded = Load(file, bytes);
            for (const std::string& record : testsupport::ErrorRecordWatch::Take())
                ADD_FAILURE() << "error record: " << record;
            return loaded;
        };
        format.save = [&] { return m_lastSave = Save(file.withLocation); };
        format.openFault = file.openFault;
        format.use = [&] {
            m_free.Play(30);
            EXPECT_TRUE(m_free.m_game.m_bRunning) << "the game ended";
            for (const std::string& record : testsupport::ErrorRecordWatch::Take())
                ADD_FAILURE() << "error record while playing: " << record;
        };
        const testsupport::SweepTally tally = testsupport::RunFormatSweep(format);
        testsupport::WriteFile(PathOf(file), m_fileSample);
        if (file.settle)
            file.settle();
        return tally;
    }

    RunningFreeGame& Game() { return m_free; }
    // The saved sample's location: its objects as the case starts.
    const WString& SampleLocation() const { return m_location; }
    // How often a case's game was loaded back through the load dialog's path.
    std::size_t Restarts() const { return m_restarts; }

private:
    // The save folder as the location saves take it, without its closing backslash.
    WString Folder() const { return m_free.m_saves.substr(0, m_free.m_saves.size() - 1); }
    std::string FileOf(const WString& name) const { return win32::ToFileSystemPath(Folder() + u"\\" + name); }

    // The profile's save, after the location's when it is taken too.
    std::vector<std::uint8_t> Save(bool withLocation)
    {
        std::string bytes;
        if (withLocation)
        {
            if (!LOADSAVE()->SaveLocation(Folder(), u"filesweep_saved.loc"))
                return {};
            bytes = testsupport::ReadFile(FileOf(u"filesweep_saved.loc")) + kProfileMark;
        }
        const std::vector<std::uint8_t> profile = m_free.Save(u"filesweep_saved");
        if (profile.empty())
            return {};
        bytes.append(profile.begin(), profile.end());
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
    // The location of a save first, when it has one, then its profile in place of the user's.
    bool LoadSave(const std::vector<std::uint8_t>& bytes)
    {
        std::string profile(bytes.begin(), bytes.end());
        if (const std::size_t mark = profile.find(kProfileMark); mark != std::string::npos)
        {
            testsupport::WriteFile(FileOf(u"filesweep.loc"), profile.substr(0, mark));
            profile.erase(0, mark + std::char_traits<char>::length(kProfileMark));
            if (!LOADSAVE()->LoadLocation(Folder(), false, u"filesweep.loc"))
                return false;
        }
        testsupport::WriteFile(FileOf(u"filesweep.qv2"), profile);
        USERMANAGER()->ReleaseUser();
        return USERMANAGER()->LoadUser(m_free.SavePath(u"filesweep"));
    }

    // A damaged copy taken in; or, for the bytes of the last save, that save loaded.
    bool Load(const GameFile& file, const std::vector<std::uint8_t>& bytes)
    {
        if (!m_lastSave.empty() && bytes == m_lastSave)
            return LoadSave(bytes);
        testsupport::WriteFile(PathOf(file), m_fileSample);
        if (file.settle)
            file.settle();
        if (!Restore(file.withLocation))
            return false;
        testsupport::WriteFile(PathOf(file), std::string(bytes.begin(), bytes.end()));
        const auto start = std::chrono::steady_clock::now();
        const bool taken = file.takeIn();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LE(seconds, kTakeInSeconds) << file.name << " is taken in in " << seconds << " s";
        if (!taken)
            return false;
        // The sample's objects were made from the sample's data; a continued game loads them
        // from its save under the damaged copy, which may declare fewer of their variables.
        // The round trip starts from that load.
        const std::vector<std::uint8_t> continued = Save(file.withLocation);
        return !continued.empty() && LoadSave(continued);
    }
    // The saved sample as the case starts: in place of the running user (its location
    // first, when the file's round trip takes it). When the last case took the game elsewhere
    // (a new game, the end of a mission), the load dialog's path brings it into the airport
    // first.
    bool Restore(bool withLocation)
    {
        if (!InTheAirport() && !ReturnToTheAirport())
            return false;
        if (withLocation && !LOADSAVE()->LoadLocation(Folder(), false, u"sample.loc"))
        {
            ADD_FAILURE() << "the saved sample's location is refused";
            return false;
        }
        USERMANAGER()->ReleaseUser();
        if (USERMANAGER()->LoadUser(m_free.SavePath(u"sample")))
            return true;
        ADD_FAILURE() << "the saved sample is refused";
        return false;
    }
    bool InTheAirport() { return m_free.m_game.GetCurrentState() == "airport" && CurrentAvatar(); }
    bool ReturnToTheAirport()
    {
        ++m_restarts;
        if (!USERMANAGER()->LoadSaveGame(m_free.SavePath(u"sample")))
        {
            ADD_FAILURE() << "the saved sample is refused by the load dialog's path";
            return false;
        }
        m_free.m_game.SetTimeScale(1.0f);
        for (int32 i = 0; i < 400 && !InTheAirport(); ++i)
            m_free.Frame();
        m_free.Pause();
        if (!InTheAirport())
            ADD_FAILURE() << "the saved sample did not come back";
        return InTheAirport();
    }

    // Between a save's location and its profile.
    static constexpr const char* kProfileMark = "\n<!-- the profile -->\n";
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::size_t kSanitizedFileShare = 6;
#else
    static constexpr std::size_t kSanitizedFileShare = 1;
#endif
    static constexpr double kTakeInSeconds = 2.0;
    static constexpr double kCaseSeconds = 20.0;

    testsupport::ErrorRecordWatch m_errors;
    RunningFreeGame m_free;
    WString m_location;
    std::string m_fileSample;
    std::vector<std::uint8_t> m_lastSave;
    std::size_t m_restarts = 0;
};
} // namespace apptest
