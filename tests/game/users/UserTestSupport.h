/*
 * Builds a fresh data tree, object manager and users host around each test and takes them down
 * again afterwards. SetUp writes the ini files into the test's own folder, loads them, and only
 * then points the application and the users host at the test's objects. Tests make avatars and
 * edit their id lists through the static helpers, then check the outcome by object count, save
 * file path or logged text.
 */
#pragma once
// The user manager's test ground: the sample data's types and avatar template with a few
// actors and items of our own, the game's standard variables, and an application whose
// save and init folders lie in the test's folder.
#include <filesystem>
#include <string>
#include <vector>

#include "../../base/application/TestApplication.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/game/users/UsersHostDouble.h"

namespace usertest
{
class UserTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/init/";
        // The added text starts with a line break, so that "animal = bool" stays a line of its own
        // even if the source file ends without one.
        WriteData("datatypes.ini", testsupport::ReadFile(source + "datatypes.ini") +
                                       "\nanimal = bool\nactive = bool\npassenger = bool\n"
                                       "objectmarker = string\nmountable = bool\n");
        WriteData("user/default.ini", testsupport::ReadFile(source + "user/default.ini"));
        WriteData("pet/dog.ini", "actor = 1\nanimal = 1\ninventory = 1\n");
        WriteData("car/jeep.ini", "actor = 1\ninventory = 1\n");
        WriteData("hat/cap.ini", "inventory = 0\n");
        WriteData("port/fra.ini", "port = 1\n");
        WriteData("mount/chair.ini", "mountable = 1\n");
        WriteData("passenger/tourist.ini", "actor = 1\npassenger = 1\n");
        WriteData("port/bkk.ini", "port = 1\n");
        WriteData("port/jfk.ini", "port = 1\n");
        WriteData("airplane/a486dx2/a486dx2.ini", "airplane = 1\nactor = 1\nusersave = 1\nminnumpilot = 2\nminnumsteward = 3\n"
                                                  "maxnumpilot = 3\nmaxnumsteward = 6\n");
        for (const char* kind : {"staff", "pilot", "steward"})
            WriteData(std::string("template/") + kind + ".ini",
                      testsupport::ReadFile(source + "template/" + kind + ".ini"));
        for (const char* staff : {"pilot1", "pilot5", "steward3"})
            WriteData(std::string("staff/employees/") + staff + ".ini",
                      testsupport::ReadFile(source + "staff/employees/" + staff + ".ini"));
        for (const char* rival : {"airline", "b", "c", "d"})
            WriteData(std::string("rival/") + rival + ".ini",
                      "avatar = 1\nusersave = 1\nactorowner = 1\ninventory = 1\nplayernumber = 1\n");
        // Comes after all the WriteData calls, since the data is loaded from the files they write.
        StartData();
        ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
        m_app.m_saveFolders = {Sys(m_folder + "/save")};
        m_app.m_initFolders = {Sys(m_folder + "/init")};
        std::filesystem::create_directories(m_folder + "/save");
        // The object manager is shared between tests; clearing it keeps leftovers out of
        // ObjectCount().
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        UsersHost::Install(&m_users);
    }
    void TearDown() override
    {
        // The host goes first: m_users dies with the fixture, and whatever the removals below
        // trigger no longer reaches the test's callbacks.
        UsersHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // A test may never have created the user manager, or may have destroyed it already.
        if (UserManager::Exists())
            USERMANAGER()->Destroy();
        CallRecord::Enable(false);
        DataTreeTest::TearDown();
    }

    static std::size_t ObjectCount() { return GameObjectManager::GetInstance()->m_Objects.size(); }
    // The avatar of a user as the user manager makes it: the template, its id and name.
    static GameObjectPtr MakeAvatar(const WString& name, uint32 userId)
    {
        GameObjectPtr avatar = Make(u"default", u"user");
        avatar->GetVariable<uint32>(USERID) = userId;
        avatar->GetVariable<WString>(OBJECTNAME) = name;
        return avatar;
    }
    // Returns a reference into the object's own variable, so a push_back on it changes the object;
    // it must not outlive the object.
    static STDvector<uint32>& Ids(const GameObjectPtr& object, HashKey key)
    {
        return object->GetVariable<STDvector<uint32>>(key);
    }
    // Only builds the path, in the folder SetUp gave the application for saves; the file need not
    // exist.
    std::string SavePath(const std::string& name) const { return m_folder + "/save/" + name; }
    // Matches case-sensitive parts of a record, console first, then debug: "quest 2" is also found
    // in "quest 25".
    bool Logged(const std::string& text) const
    {
        for (const WString& record : objecttest::LogCapture::Console())
            if (objecttest::LogCapture::Narrow(record).find(text) != std::string::npos)
                return true;
        for (const WString& record : objecttest::LogCapture::Debug())
            if (objecttest::LogCapture::Narrow(record).find(text) != std::string::npos)
                return true;
        return false;
    }

    apptest::TestApplication m_app;
    UsersDouble m_users;
};
} // namespace usertest
