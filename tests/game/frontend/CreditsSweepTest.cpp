// Damaged copies of the sample credits: each is read and split into blocks, or gives no text.
// The game only reads the credits, so there is no round trip.
#include <gtest/gtest.h>

#include <string>

#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiCredits.h"
#include "platform/win32/Win32.h"
#include "support/DamageSweep.h"
#include "support/TestSupport.h"

namespace
{
TEST(CreditsSweep, DamagedCreditsSplitIntoBlocksOrGiveNoText)
{
    const std::string folder = testsupport::MakeTempFolder("creditssweep");
    const std::string sample = testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/text/credits_en.txt");
    LANGUAGE()->LoadLanguage(u"en", {ToWString16(win32::FromFileSystemPath(folder))}, false);
    testsupport::SweepFormat format{"credits", std::vector<std::uint8_t>(sample.begin(), sample.end())};
    format.load = [&](const std::vector<std::uint8_t>& bytes) {
        testsupport::WriteFile(folder + "/credits_en.txt", std::string(bytes.begin(), bytes.end()));
        const WString text = GuiCredits::ReadCreditsText();
        WStringList headings;
        WStringList bodies;
        GuiCredits::SplitBlocks(text, headings, bodies);
        EXPECT_EQ(headings.size(), bodies.size());
        return !text.empty();
    };
    format.options.seed = 9403;
    format.options.text = true;
    format.options.budget = testsupport::SweepBudget(3000);
    EXPECT_GT(testsupport::RunFormatSweep(format).cases, 100u);
    LANGUAGE()->LoadLanguage(u"en", {}, false);
}
} // namespace
