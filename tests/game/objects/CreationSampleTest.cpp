// The sample's start airplane made from a damaged copy of its data, whose fuselage leads back
// to itself or to the airplane: the airplane is made, the part without what leads back, and
// the chain is said once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "game/objects/AppGameObject.h"
#include "support/ObjectHostDouble.h"
#include "support/TestSupport.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace
{
// Runs creation on a copy of the sample data, so a test can damage a file without touching the
// source tree. The shared host's hook and the object manager outlive the fixture, so TearDown
// clears both.
class CreationSample : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        std::filesystem::create_directories(m_root);
        std::filesystem::copy(std::string(SKYROUTE_SOURCE_DIR) + "/data/init", m_root + "/init",
                              std::filesystem::copy_options::recursive);
        ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        // The objects go first, while the hook and the data tree they were made with are still in
        // place.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ObjectHostDouble::Shared().newObject = nullptr;
        DataTreeTest::TearDown();
    }

    // The copy's fuselage with one more line.
    void DamageFuselage(const std::string& line) const
    {
        const std::string path = m_root + "/init/airplane/a486dx2/a486dx2_fuselage.ini";
        // The old text is read in full before the file is rewritten, since arguments are evaluated
        // before the call. The new line lands at the end.
        testsupport::WriteFile(path, testsupport::ReadFile(path) + line + "\n");
        // Starts the data from the changed copy, so that the next creation sees the new line.
        StartDataAt(Sys(m_root), u"init");
    }

    // As a set the names have no order, and two children of the same name show as one.
    static std::set<WString> ChildNames(const GameObjectPtr& owner)
    {
        std::set<uint32> ids;
        ObjectSubordinator::GetInstance()->GetChildIds(owner, ids);
        std::set<WString> names;
        for (const uint32 id : ids)
            names.insert(Object(id)->GetName());
        return names;
    }
};

TEST_F(CreationSample, AFuselageLeadingBackIsMadeWithoutWhatLeadsBack)
{
    struct Case
    {
        const char* line;
        const char* chain;
    };
    // The first line makes the fuselage list itself, the second makes it list the airplane. The
    // lines give no folder, and the chain shows the entries under airplane\a486dx2. The last link
    // of the chain is the one left out, so both cases end with the same objects.
    for (const Case& c : {Case{"defaultattachmentlist = a486dx2_fuselage",
                               "airplane\\a486dx2\\a486dx2 > airplane\\a486dx2\\a486dx2_fuselage > "
                               "airplane\\a486dx2\\a486dx2_fuselage"},
                          Case{"defaultattachmentlist = a486dx2",
                               "airplane\\a486dx2\\a486dx2 > airplane\\a486dx2\\a486dx2_fuselage > "
                               "airplane\\a486dx2\\a486dx2"}})
    {
        SCOPED_TRACE(c.line);
        DamageFuselage(c.line);
        objecttest::LogCapture log;
        GameObjectPtr airplane;
        AppGameObject::CreateObject(airplane, u"a486dx2", u"airplane\\a486dx2", NiPoint3(0.0f, 0.0f, 0.0f),
                                    -1.0f, false, 0, 0, 0);
        ASSERT_TRUE(airplane);
        // The damaged fuselage is still made along with its three siblings; what drops out is the
        // child it asked for.
        EXPECT_EQ(ChildNames(airplane), (std::set<WString>{u"a486dx2_engine", u"a486dx2_fuselage",
                                                           u"a486dx2_tank", u"a486dx2_wing"}));
        GameObjectPtr fuselage;
        ASSERT_TRUE(GameObjectManager::GetInstance()->FindObject(&fuselage, u"airplane\\a486dx2",
                                                                 u"a486dx2_fuselage"));
        EXPECT_TRUE(ChildNames(fuselage).empty());
        const std::vector<WString>& console = objecttest::LogCapture::Console();
        EXPECT_EQ(std::count_if(console.begin(), console.end(),
                                [&](const WString& record) {
                                    return objecttest::LogCapture::Narrow(record).find(c.chain) !=
                                           std::string::npos;
                                }),
                  1);
        // Without this, FindObject could return the earlier case's fuselage in the next round.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // Back to the sample's own for the next case.
        std::filesystem::copy(std::string(SKYROUTE_SOURCE_DIR) +
                                  "/data/init/airplane/a486dx2/a486dx2_fuselage.ini",
                              m_root + "/init/airplane/a486dx2/a486dx2_fuselage.ini",
                              std::filesystem::copy_options::overwrite_existing);
    }
}
} // namespace
