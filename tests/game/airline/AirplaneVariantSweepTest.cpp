// Damaged copies of a built airplanes.csv: each is read as a sound catalogue or refused as a
// whole, so that start-up builds the catalogue anew; what is read saves and reads back alike.
#include <cmath>
#include <string>
#include <vector>

#include "AirplaneVariantFixture.h"
#include "game/airline/AirplaneVariantCache.h"
#include "support/DamageSweep.h"

namespace varianttest
{
TEST_F(VariantFixture, DamagedCachesReadAsSoundCataloguesOrNotAtAll)
{
    AirplaneCtrl::InitAirplaneVariants();
    const std::string file = testsupport::ReadFile(CachePath().string());
    const int64 stamp = DATA()->GetNewestFileTime();
    const AirplaneVariantCache::TypeNames types{u"jet", u"glider", u"blimp"};
    AirplaneCtrl::AirplaneVariantList read;

    testsupport::SweepFormat format{"airplanes.csv", std::vector<std::uint8_t>(file.begin(), file.end())};
    format.load = [&](const std::vector<std::uint8_t>& bytes) {
        read.assign(1, AirplaneCtrl::AirplaneVariant{});
        WString text(bytes.size() / 2, u'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        // A file cut inside a character is no cache (Read refuses it before parsing).
        if (bytes.size() % 2 != 0)
            return false;
        if (!AirplaneVariantCache::Parse(text, stamp, types, read))
        {
            EXPECT_TRUE(read.empty());
            return false;
        }
        for (const AirplaneCtrl::AirplaneVariant& variant : read)
        {
            EXPECT_TRUE(types.count(variant.name));
            EXPECT_GT(variant.seats, 0u);
            EXPECT_GT(variant.speed, 0.0f);
            EXPECT_TRUE(std::isfinite(variant.speed) && std::isfinite(variant.costIndex));
            EXPECT_EQ(std::fmod(variant.range, 500.0f), 0.0f);
            for (const WString& part : variant.parts)
                EXPECT_FALSE(part.empty());
        }
        return true;
    };
    format.save = [&] {
        const WString text = AirplaneVariantCache::Format(stamp, read);
        std::vector<std::uint8_t> bytes;
        for (char16_t c : text)
        {
            bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        return bytes;
    };
    format.options.seed = 6141;
    format.options.text = true;
    format.options.budget = testsupport::SweepBudget(3000);
    const testsupport::SweepTally tally = testsupport::RunFormatSweep(format);
    RecordProperty("cases", std::to_string(tally.cases));
    RecordProperty("loaded", std::to_string(tally.loaded));
    EXPECT_GT(tally.cases, 100u);
    EXPECT_GT(tally.loaded, 0u);
}
} // namespace varianttest
