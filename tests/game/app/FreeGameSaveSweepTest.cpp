// Damaged saves of a running free game. The game starts on a copy of the sample data and a
// free game is begun from the main menu as a player begins one; its save is the sample. Each
// damaged copy is checked as the load dialog checks a save, then loaded in place of the
// running user by the profile reader; one that is refused leaves the files as they were and
// the sample is loaded back. What loads saves, loads and saves again to the same bytes, then
// plays on for a few frames. No case may write an error record (in the game it ends the
// program), stop the game, leave an object of the released user behind or load more than
// twice the sample's objects.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/StringConversion.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "support/DamageSweep.h"
#include "support/ErrorRecordWatch.h"
#include "support/TestSupport.h"
#include "tests/game/app/RunningFreeGame.h"

namespace freegamesweep
{
using Bytes = std::vector<std::uint8_t>;

std::size_t ObjectCount()
{
    return GameObjectManager::GetInstance()->m_Objects.size();
}

class FreeGameSaveSweep : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_free.Start());
        m_sample = m_free.Save(u"sample");
        ASSERT_FALSE(m_sample.empty());
        m_profile = USERMANAGER()->GetProfilePath(USERMANAGER()->m_uCurrentUserId);
        USERMANAGER()->ReleaseUser();
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            m_location.insert(id);
        ASSERT_TRUE(USERMANAGER()->LoadUser(m_free.SavePath(u"sample")));
        m_sampleObjects = ObjectCount();
        EXPECT_TRUE(TakeErrors().empty());
    }

    static std::vector<std::string> TakeErrors() { return testsupport::ErrorRecordWatch::Take(); }

    // The damaged copy, checked as the load dialog does, then in place of the running user.
    bool Load(const Bytes& bytes)
    {
        const WString path = m_free.SavePath(u"sweep");
        testsupport::WriteFile(win32::ToFileSystemPath(path), std::string(bytes.begin(), bytes.end()));
        if (!UserManager::IsSaveGameValid(path))
            return false;
        const std::string profile = testsupport::ReadFile(win32::ToFileSystemPath(m_profile));
        USERMANAGER()->ReleaseUser();
        ExpectOnlyTheLocation("the released user");
        if (USERMANAGER()->LoadUser(path))
        {
            EXPECT_LE(ObjectCount(), 2 * m_sampleObjects);
            GameObjectPtr avatar;
            USERMANAGER()->GetCurrentUserAvatar(avatar);
            EXPECT_TRUE(avatar) << "the save loaded without the player's avatar";
            return true;
        }
        ExpectOnlyTheLocation("a refused load");
        EXPECT_EQ(testsupport::ReadFile(win32::ToFileSystemPath(m_profile)), profile) << "a refused load wrote the profile";
        EXPECT_EQ(m_free.ReadSave(u"sample"), m_sample) << "a refused load wrote a save";
        // The player goes on with the game the refused save was to replace.
        EXPECT_TRUE(USERMANAGER()->LoadUser(m_free.SavePath(u"sample")));
        return false;
    }
    // Only the location's own objects are left; others are named and taken out, so that the
    // next case starts from the same game.
    void ExpectOnlyTheLocation(const char* what)
    {
        std::vector<uint32> left;
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (!m_location.count(id))
            {
                left.push_back(id);
                ADD_FAILURE() << what << " left " << ToNarrow(object->GetFolder()) << "\\"
                              << ToNarrow(object->GetName());
            }
        for (const uint32 id : left)
            GameObjectManager::GetInstance()->RemoveObject(id);
    }
    // A few frames of the loaded game with its clock running.
    void Use()
    {
        m_free.Play(30);
        EXPECT_TRUE(m_free.m_game.m_bRunning) << "the game ended";
    }

    testsupport::ErrorRecordWatch m_errors;
    apptest::RunningFreeGame m_free{"freegamesweep"};
    WString m_profile;
    Bytes m_sample;
    std::set<uint32> m_location;
    std::size_t m_sampleObjects = 0;
};

TEST_F(FreeGameSaveSweep, DamagedSavesAreRefusedOrLoadSaveTheSameBytesTwiceAndPlayOn)
{
    testsupport::SweepFormat format("free game save", m_sample);
    format.options.seed = 136;
    format.options.text = true;
    format.options.budget = testsupport::SweepBudget(300);
#if defined(__SANITIZE_ADDRESS__)
    // A whole save's load takes some two seconds sanitized: three times that is a hang.
    format.maxSeconds = 6.0;
#endif
    format.load = [this](const Bytes& bytes) {
        const bool loaded = Load(bytes);
        for (const std::string& record : TakeErrors())
            ADD_FAILURE() << "error record: " << record;
        return loaded;
    };
    format.save = [this] { return m_free.Save(u"sweep_saved"); };
    format.use = [this] {
        Use();
        for (const std::string& record : TakeErrors())
            ADD_FAILURE() << "error record while playing: " << record;
    };
    const testsupport::SweepTally tally = testsupport::RunFormatSweep(format);
    EXPECT_GT(tally.cases, 90u);
    EXPECT_GT(tally.loaded, tally.cases / 10);
}
} // namespace freegamesweep
