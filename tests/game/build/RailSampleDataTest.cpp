// The sample data's rail, bridge and catwalk tools, as the data service reads them: each finds
// its parts and decorations, and the rail's settings are the ones its profile can walk.
#include "tests/game/build/SampleDataFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "base/gameobject/Config.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/build/CFenceBuildController.h"

namespace
{
class RailSampleData : public buildtest::SampleDataTest
{
protected:
    static std::string Tool(const Config& tool)
    {
        const String* value = tool.FindValue<String>("buildtool");
        return value ? std::string(value->data(), value->size()) : std::string();
    }
};

TEST_F(RailSampleData, EveryToolFindsItsPartsAndDecorations)
{
    struct Case
    {
        const char16_t* name;
        const char16_t* folder;
        const char* buildtool;
        const char16_t* part;
    };
    for (const Case& c : {Case{u"track", u"railtools", "railtool", u"track_f"},
                          Case{u"trackbridge", u"railtools", "bridgewaytool", u"trackbridge_f"},
                          Case{u"footbridge", u"fencetools", "bridgetool", u"footbridge_f"},
                          Case{u"catwalk", u"fencetools", "catwalktool", u"catwalk_f"}})
    {
        SCOPED_TRACE(ToNarrow(c.name));
        const Config tool(c.name, c.folder);
        EXPECT_EQ(Tool(tool), c.buildtool);
        EXPECT_TRUE(HasPart(c.part));
        if (std::string(c.buildtool) == "bridgetool" || std::string(c.buildtool) == "catwalktool")
        {
            EXPECT_TRUE(HasPart(WString(c.name) + u"_j")) << "the pillar";
        }
    }

    // The track's decorations exist, each with a spacing that advances, and its profile
    // settings are numbers the profile can use.
    const Config track(u"track", u"railtools");
    const STDvector<String>* decorations = track.FindValue<STDvector<String>>("raildecoobject");
    const STDvector<float>* spacings = track.FindValue<STDvector<float>>("raildecospacing");
    const STDvector<float>* offsets = track.FindValue<STDvector<float>>("raildecooffset");
    ASSERT_NE(decorations, nullptr);
    ASSERT_NE(spacings, nullptr);
    ASSERT_NE(offsets, nullptr);
    ASSERT_EQ(decorations->size(), spacings->size());
    EXPECT_EQ(offsets->size(), 3 * decorations->size());
    for (std::size_t i = 0; i < decorations->size(); ++i)
    {
        WString name, folder;
        SplitPathNarrow((*decorations)[i], name, folder);
        EXPECT_TRUE(Config::Exists(name, folder)) << (*decorations)[i];
        EXPECT_GT((*spacings)[i], 0.0f);
    }
    for (const char* key : {"maxrailpitch", "minsteplength", "maxheight", "boundarytreshold", "traverseheight"})
    {
        SCOPED_TRACE(key);
        const float* value = track.FindValue<float>(key);
        ASSERT_NE(value, nullptr);
        EXPECT_GT(*value, 0.0f);
    }
}
} // namespace
