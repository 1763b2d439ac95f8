// The sample locations loaded and saved in a running free game, where the economy has the
// balance's account types and the emitters their controller: a location without an economy
// block and its save, which has one, give the same bytes, as the debug location with its
// deposit does, and that location's two balloon emitters keep one balloon each over every load.
#include <gtest/gtest.h>

#include <string>

#include "base/utils/StringConversion.h"
#include "game/users/LoadSaveImpl.h"
#include "platform/win32/Win32.h"
#include "support/ErrorRecordWatch.h"
#include "support/TestSupport.h"
#include "tests/game/app/RunningFreeGame.h"

namespace samplelocationroundtrip
{
std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

WString SystemPath(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

TEST(SampleLocationRoundTrip, LocationsWithAndWithoutTheirEconomySaveTheSameBytesAndKeepTheirBalloons)
{
    testsupport::ErrorRecordWatch errors;
    apptest::RunningFreeGame game("samplelocationroundtrip");
    ASSERT_TRUE(game.Start());
    const std::string levels = game.m_data.m_folder + "/levels";
    const struct
    {
        const char* name;
        std::size_t balloons;
        std::size_t economies;
    } samples[] = {{"airport_public.loc", 0, 0}, {"worldmap.loc", 0, 0}, {"perftest.loc", 2, 1}};
    for (const auto& sample : samples)
    {
        SCOPED_TRACE(sample.name);
        const WString name = ToWide(sample.name);
        // The shipped sample, not the build's copy, which the ground writer saved with a block.
        std::string from = std::string(SKYROUTE_SOURCE_DIR) + "/data/levels", previous;
        ASSERT_EQ(CountOf(testsupport::ReadFile(from + "/" + sample.name), "<ecosim>"), sample.economies);
        // Each round loads the last save (the sample first) and runs a few frames before saving.
        for (int round = 0; round < 3; ++round)
        {
            SCOPED_TRACE(round);
            const std::string to = levels + "/round" + std::to_string(round);
            testsupport::WriteFile(to + "/keep.txt", "");
            ASSERT_TRUE(LOADSAVE()->LoadLocation(SystemPath(from), false, name));
            game.RunFrames(20);
            ASSERT_TRUE(LOADSAVE()->SaveLocation(SystemPath(to), name));
            const std::string saved = testsupport::ReadFile(to + "/" + sample.name);
            EXPECT_EQ(CountOf(saved, "<ecosim>"), 1u);
            EXPECT_EQ(CountOf(saved, "<name.st>balloon</name.st>"), sample.balloons);
            if (sample.economies)
            {
                EXPECT_EQ(CountOf(saved, "<deposit.ll>100000</deposit.ll>"), 1u) << "the deposit kept";
            }
            if (round > 0)
            {
                EXPECT_TRUE(saved == previous) << "the save drifted";
            }
            previous = saved;
            from = to;
        }
    }
    EXPECT_TRUE(testsupport::ErrorRecordWatch::Take().empty());
}
} // namespace samplelocationroundtrip
