// Damaged files of every kind the player's game reads, loaded in the running game on the
// sample data: each is refused or skipped with its console record, the game goes on (no
// error record, which would end it) and what it held before is still there.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/application/Options.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "game/app/Game.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/ObjectSetManager.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/app/SampleDataFolder.h"

namespace damagedfilestest
{
namespace
{
std::vector<std::string>& Said()
{
    static std::vector<std::string> texts;
    return texts;
}

bool WasSaid(const std::string& part)
{
    for (const std::string& text : Said())
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

std::string FileOf(const WString& systemPath)
{
    return testsupport::ReadFile(win32::ToFileSystemPath(systemPath));
}

void WriteTo(const WString& systemPath, const std::string& bytes)
{
    testsupport::WriteFile(win32::ToFileSystemPath(systemPath), bytes);
}

class DamagedFiles : public apptest::RunningDebugGame
{
protected:
    DamagedFiles() : RunningDebugGame("damagedfiles") {}
    void SetUp() override
    {
        RunningDebugGame::SetUp();
        ASSERT_EQ(m_game->GetCurrentState(), "debug");
        // The game's own error and warning listeners stay; only what the console hears is kept.
        ERROR()->SetConsoleLog(true);
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(
            +[](const WString& record) { Said().push_back(std::string(ToNarrow(record))); }));
    }
    void TearDown() override
    {
        ERROR()->SetConsoleListener(nullptr);
        RunningDebugGame::TearDown();
    }

    // Runs the game on for a few passes: a posted end of the program would be taken now.
    bool StillRunning()
    {
        for (int pass = 0; pass < 20; ++pass)
            if (!m_game->PumpOneMessage())
                m_game->Tick();
        return m_game->m_bRunning;
    }

    std::size_t Objects() const { return GameObjectManager::GetInstance()->m_Objects.size(); }
};

// A good file of the kind and the damaged copies made from it.
std::vector<std::pair<std::string, std::string>> Damaged(const std::string& good)
{
    return {
        {"cut in half", good.substr(0, good.size() / 2)},
        {"packed junk", "COMP" + std::string(40, '\x5A')},
        {"no text", std::string("\0\x01\x02", 3)},
    };
}
} // namespace

TEST_F(DamagedFiles, EachKindIsRefusedWithItsRecordAndTheGameGoesOn)
{
    UserManager* users = USERMANAGER();
    users->SetDefaultUser();
    ASSERT_TRUE(users->LoadCurrentUser());
    ASSERT_TRUE(users->SaveCurrentUser());
    const WString profile = users->GetProfilePath(users->m_uCurrentUserId);
    const std::string goodProfile = FileOf(profile);
    const WString location = LOADSAVE()->m_sLocationName;
    const WString folder = LOADSAVE()->m_sLocationFolder;
    ASSERT_FALSE(location.empty());
    const WString locationPath = folder + u"\\" + location;
    const std::string goodLocation = FileOf(locationPath);
    const WString copyName = u"damaged_copy.loc";
    const WString setPath = folder + u"\\damaged.set";
    ASSERT_FALSE(GameObjectManager::GetInstance()->m_Objects.empty());
    const std::set<uint32> member{GameObjectManager::GetInstance()->m_Objects.begin()->first};
    ASSERT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(setPath, "damaged", member));
    const std::string goodSet = FileOf(setPath);
    const WString savePath = folder + u"\\damaged.sav";

    const struct
    {
        const char* kind;
        std::string good;
        std::function<void(const std::string&)> write;
        std::function<bool()> load;
        const char* said;
    } kinds[] = {
        {"profile", goodProfile, [&](const std::string& b) { WriteTo(profile, b); },
         [&] { return users->LoadUser(profile); }, "is damaged"},
        {"save", goodProfile, [&](const std::string& b) { WriteTo(savePath, b); },
         [&] { return users->LoadSaveGame(savePath); }, "is damaged"},
        {"location", goodLocation, [&](const std::string& b) { WriteTo(folder + u"\\" + copyName, b); },
         [&] { return LOADSAVE()->LoadLocation(folder, false, copyName); }, "is damaged"},
        {"object set", goodSet, [&](const std::string& b) { WriteTo(setPath, b); },
         [&]
         {
             STDvector<uint32> members;
             return OBJECTSETMANAGER()->LoadObjectSet(members, "damaged", setPath);
         },
         "is damaged"},
    };
    for (const auto& kind : kinds)
        for (const auto& [damage, bytes] : Damaged(kind.good))
        {
            SCOPED_TRACE(std::string(kind.kind) + ", " + damage);
            Said().clear();
            const std::size_t objects = Objects();
            kind.write(bytes);
            EXPECT_FALSE(kind.load());
            EXPECT_TRUE(WasSaid(kind.said));
            EXPECT_TRUE(StillRunning());
            EXPECT_EQ(Objects(), objects) << "nothing of the running game goes or comes";
            EXPECT_EQ(LOADSAVE()->m_sLocationName, location);
        }
    WriteTo(profile, goodProfile);
    users->ReleaseUser();
    EXPECT_TRUE(users->LoadCurrentUser()) << "the restored profile loads again";
}

// A location whose object count is past the static ids and whose master camera has no
// object: both are said and the location loads on.
TEST_F(DamagedFiles, ALocationsCountAndCameraPastItsObjectsAreSaidAndItLoads)
{
    const WString folder = LOADSAVE()->m_sLocationFolder;
    std::string text = FileOf(folder + u"\\" + LOADSAVE()->m_sLocationName);
    const struct
    {
        std::string from, to;
    } edits[] = {
        {"<version.l>70<", "<version.l>69<"}, // ids renumbered, as in older files
        {"<mastercamera.ul>1<", "<mastercamera.ul>999<"},
    };
    for (const auto& edit : edits)
    {
        const std::size_t at = text.find(edit.from);
        ASSERT_NE(at, std::string::npos) << edit.from;
        text.replace(at, edit.from.size(), edit.to);
    }
    // The objects' own count, the last of the block.
    const std::size_t size = text.rfind("\n <size.l>", text.find("</objects>"));
    ASSERT_NE(size, std::string::npos);
    text.replace(size, text.find("</size.l>", size) - size, "\n <size.l>40000");
    WriteTo(folder + u"\\damaged_count.loc", text);
    Said().clear();
    EXPECT_TRUE(LOADSAVE()->LoadLocation(folder, false, u"damaged_count.loc"));
    EXPECT_TRUE(WasSaid("to many object instances"));
    EXPECT_TRUE(WasSaid("didn't find ID - Mapping for master camera!"));
    EXPECT_TRUE(StillRunning());
}

// Damaged lines of a typed parameter file and of the player's settings: reported by line,
// skipped, and the settings still save.
TEST_F(DamagedFiles, DamagedParameterAndSettingsLinesAreSkipped)
{
    const WString weather = ToWString16(win32::FromFileSystemPath(m_data.m_folder + "/init/weather/default.ini"));
    WriteTo(weather, FileOf(weather) + "= 5\nmaxtemp = hot,\x01,\nmaxfog\n" + std::string(100000, ',') + "\n");
    Said().clear();
    DATA()->ReloadEntry(DataEntryName(u"default"), DataFolderName(u"weather"));
    EXPECT_TRUE(WasSaid("has no parameter name"));
    EXPECT_TRUE(StillRunning());

    const WString settings = OPTIONS()->m_sUserSettingsFolder + u"\\config.ini";
    WriteTo(settings, "graphicquality=Low\r\r\nscreenresolution=\"\r\r\n\x01\x02=\n");
    Said().clear();
    OPTIONS()->LoadUserConfig();
    OPTIONS()->SaveUserConfig();
    EXPECT_TRUE(StillRunning());
}
} // namespace damagedfilestest
