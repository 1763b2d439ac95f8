// The emitters' fill after a location's objects are loaded: it comes after the load's last
// record and before the attachment check, and a record file's location gets none.
#include <gtest/gtest.h>

#include <string>

#include "base/ai/AISystemImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "game/actors/EmitterController.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/RecordSystem.h"
#include "tests/game/users/LocationFixture.h"
#include "tests/game/users/UsersHostDouble.h"

namespace
{
int CountObjectsNamed(const WString& name)
{
    int count = 0;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->GetName() == name)
            ++count;
    return count;
}

int g_balloonsAtCheck = -1;
void NoteBalloonsAtCheck()
{
    g_balloonsAtCheck = CountObjectsNamed(u"balloon");
}

// An emitter whose join always fails its chance, so that only the fill can make its balloon.
class EmitterFill : public userstest::LocationFixture
{
protected:
    void WriteLocationData() override
    {
        LocationFixture::WriteLocationData();
        WriteData("datatypes.ini", std::string("graphic = bool\ncontroller = string_vector\n"
                                               "emittertarget = string_vector\nemitterglobalmin = ulong\n"
                                               "chanceemission = float\n") +
                                       terraintest::kTerrainTypes);
        WriteData("special/emitter.ini",
                  "controller = emitter\nemittertarget = balloon\nemitterglobalmin = 1\nchanceemission = 0\n");
        WriteData("special/balloon.ini", "graphic = 1\n");
    }
    void SetUp() override
    {
        LocationFixture::SetUp();
        AISYSTEM()->AddController("emitter", new EmitterController);
        RECORDSYSTEM()->Initialize();
        m_users.checkAttachments = &NoteBalloonsAtCheck;
        UsersHost::Install(&m_users);
        g_balloonsAtCheck = -1;
        const std::string location =
            "<game.st>qv2</game.st>\n<version.l>70</version.l>\n<levelname.wst>7400650073007400</levelname.wst>\n"
            "<seperatedlocationobjects.b>1</seperatedlocationobjects.b>\n<objects>\n<0>\n<id.ul>4</id.ul>\n"
            "<name.st>emitter</name.st>\n<folder.st>special</folder.st>\n<active.b>1</active.b>\n</0>\n"
            "<size.l>1</size.l>\n</objects>\n";
        WriteLocation("park.loc", location);
        WriteLocation("park.rec", location);
    }
    void TearDown() override
    {
        RECORDSYSTEM()->StopReplay();
        RECORDSYSTEM()->Destroy();
        UsersHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AISYSTEM()->Destroy();
        LocationFixture::TearDown();
    }

    usertest::UsersDouble m_users;
};
} // namespace

TEST_F(EmitterFill, ALoadedLocationIsFilledBeforeTheAttachmentCheck)
{
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Levels(), false, u"park.loc"));
    ASSERT_TRUE(Object(4));
    EXPECT_TRUE(AISYSTEM()->FindController("emitter")->HasObject(4)) << "the emitter joined";
    EXPECT_EQ(CountObjectsNamed(u"balloon"), 1) << "its kind's minimum, despite the failed chance";
    EXPECT_EQ(g_balloonsAtCheck, 1);
}

// The replay starts only after the record's location is loaded, so the load itself must
// leave the recorded objects as they were.
TEST_F(EmitterFill, ALoadedRecordIsNotFilled)
{
    ASSERT_TRUE(RECORDSYSTEM()->LoadRecord(u"park", Levels()));
    ASSERT_TRUE(Object(4));
    EXPECT_EQ(CountObjectsNamed(u"balloon"), 0);
    EXPECT_EQ(g_balloonsAtCheck, 0) << "the check still runs";
}
