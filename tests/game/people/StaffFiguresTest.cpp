// The crews are drawn as the other people are: every pilot and steward kind of the sample data
// shows its uniform's figure, a model the build makes, at the people's size; the advisors, who
// never stand in a location, have none.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/gameobject/HashKeyVocabulary.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace
{
class StaffFigures : public objecttest::DataTreeTest
{
};

TEST_F(StaffFigures, EveryCrewKindShowsItsUniform)
{
    StartSampleData();
    const std::map<std::string, std::string> casts = {{"pilot", "samples\\person_pilot"},
                                                      {"steward", "samples\\person_steward"}};
    int crews = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/staff/employees"))
    {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const GameObjectPtr member = Make(ToWide(String(name.c_str())).c_str(), u"staff\\employees");
        ASSERT_TRUE(member);
        ASSERT_TRUE(member->HasVariable<String>(KIND));
        const auto cast = casts.find(member->GetVariable<String>(KIND).c_str());
        if (cast == casts.end())
        {
            EXPECT_FALSE(member->GetBoolVariable(GRAPHIC)) << "an advisor drawn";
            continue;
        }
        ++crews;
        EXPECT_TRUE(member->GetBoolVariable(GRAPHIC));
        EXPECT_TRUE(member->GetBoolVariable(STAFF));
        ASSERT_TRUE(member->HasVariable<String>(CAST));
        EXPECT_EQ(cast->second, member->GetVariable<String>(CAST).c_str());
        ASSERT_TRUE(member->HasVariable<STDvector<float>>(GRAPHICSCALE));
        EXPECT_EQ(STDvector<float>{18.0f}, member->GetVariable<STDvector<float>>(GRAPHICSCALE));
        // The model and its animations, as the build writes them.
        const std::string model = cast->second.substr(cast->second.find('\\') + 1);
        for (const char* extension : {".nif", ".kfm"})
            EXPECT_TRUE(std::filesystem::exists(std::string(SKYROUTE_BINARY_DIR) + "/data/cast/samples/" + model +
                                                extension))
                << model << extension;
    }
    EXPECT_EQ(8, crews);
}
} // namespace
