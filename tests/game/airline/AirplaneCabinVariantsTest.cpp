/*
 * Checks how cabins are put together from rated parts: listing the variants, fitting one from a
 * rating window, upgrading a part within a budget and picking a better part for a slot. The
 * fixture builds the cabin data on top of its base and registers one cabin object, which the tests
 * change through AirplaneCtrl and read back as sorted part names. Random choices come from the
 * shared MTRand generator, so tests that collect outcomes reseed it before a call and compare the
 * set seen over many seeds.
 */
#include <cmath>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AirplaneVariantFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "game/airline/AirplaneController.h"

namespace varianttest
{
namespace
{
class CabinFixture : public VariantFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the cabin data is built, and the cabin is created last.
        VariantFixture::SetUp();
        AirplaneCtrl::InitializeCabinObjects();
        GameObjectManager::GetInstance()->CreateObject(&m_cabin, u"cabin", u"cabin", 0);
        ASSERT_TRUE(m_cabin);
    }
    void TearDown() override
    {
        // The reference is dropped before the base tears down, so the fixture does not hold the
        // cabin through that clean-up.
        m_cabin = GameObjectPtr();
        VariantFixture::TearDown();
    }

    static std::string Names(const AirplaneCtrl::CabinVariant& variant)
    {
        std::string names;
        // Names stay in the variant's own order, unlike in Fitted, so the expected texts also
        // check the order of the kinds.
        for (uint16 index : variant.parts)
            names += (names.empty() ? "" : " ") + std::string(ToNarrow(AirplaneController::GetCabinPartName(index)));
        return names;
    }
    // The cabin's fittings by name, sorted.
    std::string Fitted() const
    {
        std::vector<std::string> names;
        // The inventory holds ids, not objects. An id the manager cannot resolve is skipped and
        // shows up as a missing name.
        for (uint32 id : m_cabin->GetVariable<STDvector<uint32>>(INVENTORYLIST))
        {
            GameObjectPtr part;
            if (GameObjectManager::GetInstance()->GetObject(id, &part))
                names.emplace_back(ToNarrow(part->GetName()));
        }
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : " ") + name;
        return text;
    }
    // The fittings of a random variant of the window.
    std::string Randomized(float low, float high, bool nearest)
    {
        // The cost is discarded here. The generator is not seeded either, so a caller whose window
        // holds several candidates has to do that first.
        int32 cost = -1;
        if (!AirplaneCtrl::RandomizeCabin(m_cabin, cost, low, high, nearest))
            return "refused";
        return Fitted();
    }

    GameObjectPtr m_cabin;
};
} // namespace

TEST_F(CabinFixture, TwoKindsOfTwoAndThreeQualitiesGiveSixVariantsRatedAsFittedCabins)
{
    std::vector<std::pair<float, std::string>> variants;
    for (const AirplaneCtrl::CabinVariant& variant : AirplaneCtrl::GetCabinVariants())
        variants.emplace_back(variant.rating, Names(variant));
    // Two variants share the rating 0.4, so names break the tie and the comparison does not depend
    // on their order in the list.
    std::sort(variants.begin(), variants.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    // Sums of attractiveness over the maximum of 10, kinds in the order met; the toilet has no
    // quality and is in none.
    EXPECT_EQ(variants, (std::vector<std::pair<float, std::string>>{{0.2f, "galley_low seat_low"},
                                                                    {0.3f, "galley_mid seat_low"},
                                                                    {0.4f, "galley_low seat_high"},
                                                                    {0.4f, "galley_top seat_low"},
                                                                    {0.5f, "galley_mid seat_high"},
                                                                    {0.6f, "galley_top seat_high"}}));
    // The sort above worked on a copy; this checks that the list itself is ordered by rating.
    EXPECT_TRUE(std::is_sorted(AirplaneCtrl::GetCabinVariants().begin(), AirplaneCtrl::GetCabinVariants().end(),
                               [](const auto& a, const auto& b) { return a.rating < b.rating; }));
    // 0xFFFF is the answer for a part without an index, and an index that belongs to no part gives
    // an empty name.
    EXPECT_EQ(AirplaneController::GetCabinPartIndex(u"toilet"), 0xFFFF);
    EXPECT_EQ(AirplaneController::GetCabinPartName(0xFFFE), WString());
    EXPECT_TRUE(GameObjectManager::GetInstance()->m_Objects.size() == 1u) << "only the test's cabin is left";
}

TEST_F(CabinFixture, RandomizeFitsAVariantOfTheWindowOrTheNearestBelowIt)
{
    struct Case
    {
        float low, high;
        bool nearest;
        std::set<std::string> fitted;
    };
    const Case cases[] = {
        {0.45f, 0.55f, false, {"galley_mid seat_high"}},
        {0.45f, 0.48f, false, {"refused"}},
        // Nothing inside: all of the highest rating below the window, or the lowest when none is below.
        {0.45f, 0.48f, true, {"galley_low seat_high", "galley_top seat_low"}},
        {0.9f, 1.0f, true, {"galley_top seat_high"}},
        {-5.0f, 0.1f, true, {"galley_low seat_low"}},
        {0.0f, 0.1f, false, {"refused"}},
    };
    for (const Case& c : cases)
    {
        std::set<std::string> seen;
        // Equal sets mean that no other variant turned up and that both variants tied at 0.4 were
        // drawn. The cabin is not emptied between rounds, so a fit that left old parts in place
        // would show as extra names.
        for (uint32 seed = 1; seed <= 24; ++seed)
        {
            MTRand::Instance()->Seed(seed);
            seen.insert(Randomized(c.low, c.high, c.nearest));
        }
        EXPECT_EQ(seen, c.fitted) << c.low << " .. " << c.high;
    }
}

TEST_F(CabinFixture, ASingleCandidateDrawsNothingAndTheCostCountsTheOwnersSeats)
{
    GameObjectPtr owner(new GameObject(u"jet", u"test", false));
    owner->AddVariable<int32>("maxnumbookedseat", 150);
    owner->SetId(GameObjectManager::GetInstance()->NextId());
    GameObjectManager::GetInstance()->AddObject(owner);
    // The cabin refers to its owner by id, so the owner needs its id and its place in the manager
    // before this line.
    m_cabin->GetVariable<uint32>(OWNERID) = owner->GetId();

    // The first number after seed 7 is noted and the seed set again. Had the call drawn anything,
    // the number read after it would be a later one.
    MTRand::Instance()->Seed(7);
    const uint32 next = MTRand::Instance()->RandInt();
    MTRand::Instance()->Seed(7);
    int32 cost = 0;
    ASSERT_TRUE(AirplaneCtrl::RandomizeCabin(m_cabin, cost, 0.55f, 1.0f, false));
    EXPECT_EQ(MTRand::Instance()->RandInt(), next);
    // Only the 0.6 variant lies in the window: seat_high at 500 and galley_top at 200 make 700 for
    // a seat, times 150 seats is 105000.
    EXPECT_EQ(cost, (500 + 200) * 150);
}

TEST_F(CabinFixture, UpgradeReplacesTheWeakestPartThatCanBeBetteredWithinTheBudget)
{
    int32 cost = -1;
    // Only the 0.2 variant lies in this window, so the start is fixed without a seed.
    ASSERT_EQ(Randomized(0.15f, 0.25f, false), "galley_low seat_low");
    // The seat would do better, but only the galleys are within 300.
    ASSERT_TRUE(AirplaneCtrl::UpgradeCabin(m_cabin, cost, 0.9f, 300));
    // One call replaces one part and succeeds although 0.9 stays out of reach, the best variant
    // being 0.6. Which galley is fitted depends on the draw, so both are accepted.
    const std::string fitted = Fitted();
    EXPECT_TRUE(fitted == "galley_mid seat_low" || fitted == "galley_top seat_low") << fitted;
    // No owner is set here, so the price is not multiplied by seats.
    EXPECT_EQ(cost, fitted == "galley_mid seat_low" ? 100 : 200);

    // A cabin that meets the target is left as it is and costs nothing.
    EXPECT_FALSE(AirplaneCtrl::UpgradeCabin(m_cabin, cost, 0.25f, 0));
    // The rating is now 0.3 or 0.4, above the target of 0.25. The cost is reset to 0 although the
    // call returns false.
    EXPECT_EQ(cost, 0);
    EXPECT_EQ(Fitted(), fitted);
    // Without a limit the weakest part goes first.
    ASSERT_TRUE(AirplaneCtrl::UpgradeCabin(m_cabin, cost, 1.0f, 0));
    // A budget of 0 means no limit. The seat is at 1 and the galley at 2 or 3, so the seat is the
    // weakest whichever galley was drawn.
    EXPECT_EQ(cost, 500);
    EXPECT_NE(Fitted().find("seat_high"), std::string::npos) << Fitted();
}

TEST_F(CabinFixture, ABetterPartLiesOnAWholeLevelAboveTheAttractiveness)
{
    struct Case
    {
        const char* slot;
        float attractiveness;
        std::set<std::string> picks;
    };
    // The galleys stand at levels 1, 2 and 3, and a pick must lie strictly above the value given:
    // 2.4 leaves only 3, while 1.0 leaves 2 and 3. NaN counts as below the lowest level, and an
    // empty name means nothing better was found.
    const Case cases[] = {
        {"galley", 2.0f, {"galley_top"}}, {"galley", 2.4f, {"galley_top"}},
        {"galley", 1.0f, {"galley_mid", "galley_top"}}, {"galley", 0.5f, {"galley_low", "galley_mid", "galley_top"}},
        {"galley", 3.0f, {""}}, {"galley", std::nanf(""), {"galley_low", "galley_mid", "galley_top"}},
        {"toilet", 0.0f, {""}}, {"window", 0.0f, {""}},
    };
    for (const Case& c : cases)
    {
        std::set<std::string> seen;
        for (uint32 seed = 1; seed <= 40; ++seed)
        {
            MTRand::Instance()->Seed(seed);
            seen.insert(std::string(ToNarrow(AirplaneCtrl::PickBetterPart(c.slot, c.attractiveness))));
        }
        EXPECT_EQ(seen, c.picks) << c.slot << " " << c.attractiveness;
    }
}
} // namespace varianttest
