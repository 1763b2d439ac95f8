// The sample data's fence tools, as the data service reads them: every tool finds the posts,
// parts, jambs and rails its family and its gates name, in the folder the tools make them from.
#include "tests/game/build/SampleDataFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "base/gameobject/Config.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/build/CFenceBuildController.h"

namespace
{
class FenceSampleData : public buildtest::SampleDataTest
{
protected:
    static Config Tool(const char16_t* name) { return Config(name, u"fencetools"); }
};

TEST_F(FenceSampleData, EveryToolFindsWhatItsFamilyAndItsGatesName)
{
    for (const char16_t* family : {u"woodfence", u"stonewall"})
    {
        SCOPED_TRACE(ToNarrow(family));
        const Config tool = Tool(family);
        ASSERT_NE(tool.FindValue<String>("buildtool"), nullptr);
        EXPECT_EQ(*tool.FindValue<String>("buildtool"), "fencetool");
        EXPECT_TRUE(HasPart(WString(family) + u"_j")) << "the cursor post";
    }
    EXPECT_TRUE(HasPart(u"woodfence_f"));
    EXPECT_TRUE(HasPart(u"woodfenceend_j"));
    EXPECT_TRUE(HasPart(u"lowrail_f")) << "the jambless rail tool's piece";

    // The stone wall's parts, whose sizes give its steps of 100 and 200.
    const Config wall = Tool(u"stonewall");
    const STDvector<String>* parts = wall.FindValue<STDvector<String>>("fencepartlist");
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(parts->size(), 2u);
    const float lengths[2] = {100.0f, 200.0f};
    for (std::size_t i = 0; i < 2; ++i)
    {
        const WString name = ToWide((*parts)[i]);
        ASSERT_TRUE(HasPart(name)) << (*parts)[i];
        const Config part(name, CFenceBuildController::FenceFolder());
        ASSERT_NE(part.FindValue<NiPoint3>("size"), nullptr);
        EXPECT_EQ(part.FindValue<NiPoint3>("size")->x, lengths[i]);
    }

    // The gates hang from the fence folder and find their jambs and their rail there.
    for (const char16_t* gate : {u"woodgate", u"barrier"})
        EXPECT_TRUE(HasPart(gate)) << ToNarrow(gate);
    const Config woodgate(u"woodgate", CFenceBuildController::FenceFolder());
    ASSERT_NE(woodgate.FindValue<String>("defaultjamb"), nullptr);
    EXPECT_TRUE(HasPart(ToWide(*woodgate.FindValue<String>("defaultjamb")) + u"_j"));
    const Config barrier(u"barrier", CFenceBuildController::FenceFolder());
    ASSERT_NE(barrier.FindValue<String>("defaultfence"), nullptr);
    EXPECT_TRUE(HasPart(ToWide(*barrier.FindValue<String>("defaultfence")) + u"_f"));
}
} // namespace
