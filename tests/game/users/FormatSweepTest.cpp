// Damaged copies of the user profile and of an object set: each is refused or loads, and
// what loads saves, loads and saves again to the same bytes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/users/ObjectSetManager.h"
#include "support/DamageSweep.h"
#include "tests/game/users/UserTestSupport.h"

namespace
{
int64 SweepClock()
{
    return 7654321;
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

class UsersFormatSweep : public usertest::UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        m_users.now = &SweepClock;
        USERMANAGER()->CreateUserId(u"anne");
        ASSERT_TRUE(OBJECTSETMANAGER()->Initialize());
    }
    void TearDown() override
    {
        ObjectSetManager::Instance()->Destroy();
        UserTest::TearDown();
    }

    static void Clear() { GameObjectManager::GetInstance()->RemoveAllObjects(false); }
    std::string Read(const std::string& name) const { return testsupport::ReadFile(SavePath(name)); }

    // The profile as the user manager writes it: an avatar with a car and a cap it holds.
    testsupport::SweepFormat Profile()
    {
        const GameObjectPtr avatar = MakeAvatar(u"anne", 2);
        const GameObjectPtr jeep = Make(u"jeep", u"car");
        const GameObjectPtr cap = Make(u"cap", u"hat");
        Ids(avatar, USERACTORLIST) = {jeep->GetId()};
        Ids(avatar, INVENTORYLIST) = {cap->GetId()};
        Ids(jeep, INVENTORYLIST) = {cap->GetId()};
        EXPECT_TRUE(USERMANAGER()->SaveCurrentUser());
        testsupport::SweepFormat format{"profile", Bytes(Read("anne-2.usr"))};
        Clear();
        const WString path = Sys(SavePath("anne-2.usr"));
        format.load = [this, path](const std::vector<std::uint8_t>& bytes) {
            Clear();
            testsupport::WriteFile(SavePath("anne-2.usr"), std::string(bytes.begin(), bytes.end()));
            return USERMANAGER()->LoadUser(path);
        };
        format.save = [this] {
            EXPECT_TRUE(USERMANAGER()->SaveCurrentUser());
            return Bytes(Read("anne-2.usr"));
        };
        return format;
    }

    // An object set of two members, saved from what its last load made.
    testsupport::SweepFormat ObjectSet()
    {
        const GameObjectPtr jeep = Make(u"jeep", u"car");
        const GameObjectPtr dog = Make(u"dog", u"pet");
        const WString path = Sys(SavePath("box.set"));
        EXPECT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(path, "box", {jeep->GetId(), dog->GetId()}));
        testsupport::SweepFormat format{"object set", Bytes(Read("box.set"))};
        Clear();
        format.load = [this, path](const std::vector<std::uint8_t>& bytes) {
            Clear();
            testsupport::WriteFile(SavePath("box.set"), std::string(bytes.begin(), bytes.end()));
            m_members.clear();
            // A set that made no member has nothing to save: saving refuses an empty set.
            return OBJECTSETMANAGER()->LoadObjectSet(m_members, "box", path) && !m_members.empty();
        };
        format.save = [this, path] {
            const std::set<uint32> members(m_members.begin(), m_members.end());
            EXPECT_TRUE(OBJECTSETMANAGER()->SaveObjectSet(path, "box", members));
            return Bytes(Read("box.set"));
        };
        return format;
    }

    STDvector<uint32> m_members;
};

TEST_F(UsersFormatSweep, DamagedProfilesAndObjectSetsAreRefusedOrSaveTheSameBytesTwice)
{
    std::vector<testsupport::SweepFormat> formats = {Profile(), ObjectSet()};
    for (std::size_t i = 0; i < formats.size(); ++i)
    {
        testsupport::SweepFormat& format = formats[i];
        format.options.seed = 940 + static_cast<std::uint32_t>(i);
        format.options.text = true;
        format.options.budget = testsupport::SweepBudget(3000);
        EXPECT_GT(testsupport::RunFormatSweep(format).cases, 100u) << format.name;
    }
}
} // namespace
