// An airplane's crews, catering and equipment: the minimum crew from idle staff and hires,
// the food rating, the catering upgrade, equipment installed and paid once, the satisfaction
// modifiers of its kinds, the slot lookup, and the counts over the airlines' airplanes.
#include <gtest/gtest.h>

#include "base/gameobject/ObjectSubordinator.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/AirplaneCtrlTestSupport.h"

namespace
{
using airplanetest::AirplaneCtrlTest;
using airplanetest::AirplaneHost;
using airplanetest::Booking;
using airplanetest::Hire;

class Crew : public AirplaneCtrlTest
{
};

TEST_F(Crew, TheMinimumCrewTakesIdleStaffFirstAndHiresTheWholeMinimumOtherwise)
{
    // Enough idle pilots: they are assigned, no pilot is hired; the one missing steward
    // is hired with the steward's whole minimum.
    GameObjectPtr airplane = Airplane(2);
    for (int i = 0; i < 3; ++i)
        m_host.idle[0].push_back(AirplaneHost::Member(0.5f));
    ASSERT_TRUE(AirplaneCtrl::EnsureMinimumCrew(airplane, 0.7f, true));
    EXPECT_EQ(Ids(airplane, PILOTIDLIST).size(), 2u) << "only the minimum of the idle pilots";
    EXPECT_EQ(m_host.assigned.size(), 2u);
    EXPECT_EQ(m_host.hires, (std::vector<Hire>{{1, 1, 0.7f}}));
    EXPECT_EQ(m_host.idleAsked, (std::vector<std::pair<int32, int32>>{{2, 0}, {2, 1}}));
    EXPECT_EQ(m_host.updates, std::vector<HashKey>{STEWARDIDLIST});

    // Without idle staff the whole minimum is asked for, not the shortfall; a full crew
    // asks for nothing.
    GameObjectPtr second = Airplane(2);
    Ids(second, PILOTIDLIST).push_back(AirplaneHost::Member(0.5f)->GetId());
    m_host.hires.clear();
    m_host.assigned.clear();
    ASSERT_TRUE(AirplaneCtrl::EnsureMinimumCrew(second, 0.3f, false));
    EXPECT_EQ(m_host.hires, (std::vector<Hire>{{0, 2, 0.3f}, {1, 1, 0.3f}}));
    EXPECT_TRUE(m_host.assigned.empty());
    m_host.hires.clear();
    ASSERT_TRUE(AirplaneCtrl::EnsureMinimumCrew(second, 0.3f, true));
    EXPECT_TRUE(m_host.hires.empty());
}

TEST_F(Crew, StaffingToAQualitySizesTheCrewsByTheTargetAndRaisesThePayWhenItFallsShort)
{
    // 2 to 4 pilots at 0.5: 2 x 0.5 + 2 + 0.5 = 3.5, three pilots; 1 to 3 stewards: two.
    m_host.hireQuality = 0.2f;
    GameObjectPtr airplane = Airplane(1);
    GameObjectPtr avatar = m_host.avatars[1];
    avatar->GetVariable<float>(SALARYSCALE) = 0.5f;
    EXPECT_FALSE(AirplaneCtrl::StaffToQuality(airplane, 0.5f, false));
    EXPECT_EQ(m_host.hires, (std::vector<Hire>{{0, 3, 0.5f}, {1, 2, 0.5f}}));
    EXPECT_EQ(m_host.updates, (std::vector<HashKey>{PILOTIDLIST, STEWARDIDLIST}));
    EXPECT_EQ(Ids(airplane, PILOTIDLIST).size(), 3u);
    EXPECT_FLOAT_EQ(avatar->GetVariable<float>(SALARYSCALE), 0.5f) << "no raise asked";

    // With "weightsalary" 2 the pay rises to 1 - (1 - t) / 2: 0.75 for 0.5, 1 for 1; never down.
    m_host.weightSalary = 2.0f;
    struct Case
    {
        float target;
        float before;
        float after;
    } cases[] = {{0.5f, 0.5f, 0.75f}, {1.0f, 0.5f, 1.0f}, {3.0f, 0.5f, 1.0f}, {0.5f, 0.9f, 0.9f}};
    for (const Case& c : cases)
    {
        avatar->GetVariable<float>(SALARYSCALE) = c.before;
        EXPECT_FALSE(AirplaneCtrl::StaffToQuality(Airplane(1), c.target, true)) << c.target;
        EXPECT_FLOAT_EQ(avatar->GetVariable<float>(SALARYSCALE), c.after) << c.target;
    }
    // A weight of 0 would ask for an infinite or undefined pay: none.
    m_host.weightSalary = 0.0f;
    for (const float target : {0.5f, 1.0f})
    {
        avatar->GetVariable<float>(SALARYSCALE) = 0.5f;
        EXPECT_FALSE(AirplaneCtrl::StaffToQuality(Airplane(1), target, true));
        EXPECT_EQ(avatar->GetVariable<float>(SALARYSCALE), 0.5f) << target;
    }
}

TEST_F(Crew, ACrewAtTheTargetIsLeftAloneAndAGoodHireReachesIt)
{
    GameObjectPtr airplane = Airplane(2);
    for (int i = 0; i < 4; ++i)
        Ids(airplane, PILOTIDLIST).push_back(AirplaneHost::Member(1.0f)->GetId());
    for (int i = 0; i < 3; ++i)
        Ids(airplane, STEWARDIDLIST).push_back(AirplaneHost::Member(0.6f, "steward")->GetId());
    // (1 + 0.6) / 2 = 0.8.
    EXPECT_TRUE(AirplaneCtrl::StaffToQuality(airplane, 0.8f, true));
    EXPECT_TRUE(m_host.hires.empty());
    // Hires of the quality asked fill the crews to 4 and 3 at 1.0.
    EXPECT_TRUE(AirplaneCtrl::StaffToQuality(Airplane(2), 1.0f, false));
    EXPECT_EQ(m_host.hires.size(), 2u);
    EXPECT_FALSE(AirplaneCtrl::StaffToQuality(GameObjectPtr(), 0.1f, true));
}

TEST_F(Crew, TheServiceRatingIsTheMeanOfCrewEquipmentAndFood)
{
    GameObjectPtr airplane = Airplane();
    for (int i = 0; i < 2; ++i)
        Ids(airplane, PILOTIDLIST).push_back(AirplaneHost::Member(1.0f)->GetId());
    airplane->GetVariable<float>(SATPILOTMODIFIER) = 1.5f;
    airplane->GetVariable<float>(SATEQUIPMENT) = 0.4f;
    airplane->GetVariable<float>(SATEQUIPMENTMODIFIER) = 1.5f;
    ASSERT_TRUE(AirplaneCtrl::InstallEquipment(airplane, u"basic_meal", false));
    airplane->GetVariable<float>(SATFOOD) = 0.0f;
    // Pilots 2 / 4 x 1.5, no stewards, equipment 0.4 x 1.5, the meal's food rating 0.4.
    EXPECT_FLOAT_EQ(AirplaneCtrl::GetServiceRating(airplane), (0.75f + 0.0f + 0.6f + 0.4f) * 0.25f);
    EXPECT_EQ(AirplaneCtrl::GetServiceRating(GameObjectPtr()), 0.0f);
}

TEST_F(Crew, RefusedAssignmentsLeaveTheMinimumToHiring)
{
    GameObjectPtr airplane = Airplane(1);
    m_host.idle[0] = {AirplaneHost::Member(0.5f), AirplaneHost::Member(0.5f)};
    m_host.refuseAssignments = true;
    ASSERT_TRUE(AirplaneCtrl::EnsureMinimumCrew(airplane, 0.5f, true));
    EXPECT_EQ(m_host.hires, (std::vector<Hire>{{0, 2, 0.5f}, {1, 1, 0.5f}}));

    // Without airplane or owner nothing is asked.
    m_host.hires.clear();
    EXPECT_FALSE(AirplaneCtrl::EnsureMinimumCrew(GameObjectPtr(), 0.5f, true));
    const GameObjectPtr ownerless = AddAirlineTestObject([](GameObject& o) { o.AddVariable<bool>("airplane", true); });
    EXPECT_FALSE(AirplaneCtrl::EnsureMinimumCrew(ownerless, 0.5f, true));
    EXPECT_TRUE(m_host.hires.empty());
}

TEST_F(Crew, TheFoodRatingComesFromTheFirstCateringPieceAndReadsAtMostOne)
{
    GameObjectPtr airplane = Airplane();
    airplane->GetVariable<float>(SATFOOD) = 0.6f;
    // No children at all: 0.
    EXPECT_EQ(AirplaneCtrl::GetFoodRating(airplane, true), 0.0f);
    EXPECT_EQ(airplane->GetVariable<float>(SATFOOD), 0.0f);

    // Children, but no food: the rating stays.
    ASSERT_TRUE(AirplaneCtrl::InstallEquipment(airplane, u"autopilot", false));
    airplane->GetVariable<float>(SATFOOD) = 0.6f;
    EXPECT_FLOAT_EQ(AirplaneCtrl::GetFoodRating(airplane, true), 0.6f);

    // A magnitude of 1.4 reads as 1; the stored value and the catering cost stay whole.
    ASSERT_TRUE(AirplaneCtrl::InstallEquipment(airplane, u"afine_meal", false));
    airplane->GetVariable<float>(SATFOOD) = 0.0f;
    airplane->GetVariable<int32>(CATERING) = 0;
    EXPECT_EQ(AirplaneCtrl::GetFoodRating(airplane, true), 1.0f);
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(SATFOOD), 1.4f);
    EXPECT_EQ(airplane->GetVariable<int32>(CATERING), 240) << "the balance's price of its maintenance";
    EXPECT_EQ(AirplaneCtrl::GetFoodRating(GameObjectPtr(), true), 0.0f);
}

TEST_F(Crew, CateringIsUpgradedWithTheFirstOfferThatReachesTheTarget)
{
    GameObjectPtr airplane = Airplane(3);
    airplane->GetVariable<float>(SATFOOD) = 0.5f;
    // Met already: nothing is installed.
    EXPECT_TRUE(AirplaneCtrl::UpgradeCatering(airplane, 0.5f));
    EXPECT_TRUE(m_host.bookings.empty());

    // The first offer of the list that reaches it, not the cheapest: the fine meal, paid.
    EXPECT_TRUE(AirplaneCtrl::UpgradeCatering(airplane, 0.6f));
    EXPECT_TRUE(AirplaneCtrl::HasChildNamed(airplane, u"afine_meal"));
    EXPECT_EQ(m_host.bookings, (std::vector<Booking>{{3, -500, "planeupgrades"}}));
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(SATFOOD), 1.4f);

    // A target above 1 counts as 1, which the fine meal reaches.
    GameObjectPtr other = Airplane();
    EXPECT_TRUE(AirplaneCtrl::UpgradeCatering(other, 7.0f));
    AirplaneCtrl::ReleaseEquipmentList();
    GameObjectPtr third = Airplane();
    EXPECT_FALSE(AirplaneCtrl::UpgradeCatering(third, 0.2f)) << "no offers without the list";
}

TEST_F(Crew, EquipmentIsInstalledAndPaidOnce)
{
    GameObjectPtr airplane = Airplane(1);
    EXPECT_TRUE(AirplaneCtrl::InstallEquipment(airplane, u"screens", true));
    EXPECT_TRUE(AirplaneCtrl::InstallEquipment(airplane, u"screens", true));
    EXPECT_EQ(m_host.bookings, (std::vector<Booking>{{1, -700, "planeupgrades"}}));
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(SATEQUIPMENTMODIFIER), 1.5f);

    // Unpaid, and unknown to the data: nothing booked, nothing attached.
    objecttest::LogCapture capture;
    EXPECT_TRUE(AirplaneCtrl::InstallEquipment(airplane, u"autopilot", false));
    EXPECT_FALSE(AirplaneCtrl::InstallEquipment(airplane, u"jetpack", true));
    EXPECT_EQ(m_host.bookings.size(), 1u);
    EXPECT_FALSE(AirplaneCtrl::HasChildNamed(airplane, u"jetpack"));
    EXPECT_FALSE(AirplaneCtrl::InstallEquipment(GameObjectPtr(), u"screens", true));
}

TEST_F(Crew, AKindsModifierIsOnePlusTheMagnitudesOfItsPieces)
{
    GameObjectPtr airplane = Airplane();
    ASSERT_TRUE(AirplaneCtrl::InstallEquipment(airplane, u"autopilot", false));
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(SATPILOTMODIFIER), 1.25f);
    // "Pilot" is not "pilot": the kinds compare exactly.
    ASSERT_TRUE(AirplaneCtrl::InstallEquipment(airplane, u"pilotseat", false));
    AirplaneCtrl::GetChildInSlot(airplane, "cockpitseat")->GetVariable<String>(KIND) = "Pilot";
    std::set<uint32> children;
    ObjectSubordinator::GetInstance()->GetChildIds(airplane, children);
    ASSERT_EQ(children.size(), 2u);
    struct Case
    {
        const char* kind;
        HashKey key;
        float modifier;
    } cases[] = {
        {"pilot", SATPILOTMODIFIER, 1.25f},
        {"Pilot", SATPILOTMODIFIER, 1.5f},
        {"steward", SATSTEWARDMODIFIER, 1.0f},
        {"equipment", SATEQUIPMENTMODIFIER, 1.0f},
    };
    for (const Case& c : cases)
    {
        airplane->GetVariable<float>(c.key) = 9.0f;
        AirplaneCtrl::ApplyKindModifier(airplane, c.kind, c.key, children);
        EXPECT_FLOAT_EQ(airplane->GetVariable<float>(c.key), c.modifier) << c.kind;
    }
    // A key the object lacks is not added.
    const HashKey missing = HashKey::Of("satcookmodifier");
    AirplaneCtrl::ApplyKindModifier(airplane, "cook", missing, children);
    EXPECT_FALSE(airplane->HasVariable<float>(missing));
}

TEST_F(Crew, TheSlotLookupFindsTheFirstChildHoldingTheSlot)
{
    GameObjectPtr airplane = Airplane();
    ASSERT_TRUE(AirplaneCtrl::InstallEquipment(airplane, u"basic_meal", false));
    ASSERT_TRUE(AirplaneCtrl::InstallEquipment(airplane, u"screens", false));
    const GameObjectPtr galley = AirplaneCtrl::GetChildInSlot(airplane, "galley");
    ASSERT_TRUE(galley);
    EXPECT_EQ(galley->GetName(), u"basic_meal");
    EXPECT_FALSE(AirplaneCtrl::GetChildInSlot(airplane, "Galley"));
    EXPECT_FALSE(AirplaneCtrl::GetChildInSlot(airplane, ""));
    EXPECT_FALSE(AirplaneCtrl::GetChildInSlot(GameObjectPtr(), "galley"));

    // The same slot again replaces the occupant.
    ASSERT_TRUE(AirplaneCtrl::InstallEquipment(airplane, u"afine_meal", false));
    EXPECT_EQ(AirplaneCtrl::GetChildInSlot(airplane, "galley")->GetName(), u"afine_meal");
    EXPECT_FALSE(AirplaneCtrl::HasChildNamed(airplane, u"basic_meal"));
}

TEST_F(Crew, CountsAndAveragesOverTheAirlinesAirplanes)
{
    struct Plane
    {
        int32 player;
        float condition;
    };
    for (const Plane& p : {Plane{0, 0.5f}, Plane{0, 1.0f}, Plane{2, 0.25f}, Plane{-1, 1.0f}, Plane{4, 1.0f}})
        Airplane(p.player)->GetVariable<float>(MAINTENANCECONDITION) = p.condition;
    AddAirlineTestObject([](GameObject& o) {
        o.AddVariable<bool>("airplane", true);
        o.AddVariable<int32>("playernumber", 2);
    });

    STDvector<int32> counts{7};
    AirplaneCtrl::CountAirplanesPerPlayer(counts);
    EXPECT_EQ(counts, (STDvector<int32>{9, 0, 2, 0})) << "kept cells count on; -1 and 4 are no players";

    EXPECT_FLOAT_EQ(AirplaneCtrl::GetAverageMaintenanceCondition(0), 0.75f);
    EXPECT_FLOAT_EQ(AirplaneCtrl::GetAverageMaintenanceCondition(2), 0.125f) << "one without a condition counts 0";
    EXPECT_EQ(AirplaneCtrl::GetAverageMaintenanceCondition(1), 0.0f);

    STDvector<GameObjectPtr> planes{GameObjectPtr()};
    EXPECT_TRUE(AirplaneCtrl::GetAirplanesOfPlayer(2, planes));
    ASSERT_EQ(planes.size(), 3u) << "appended, not cleared";
    EXPECT_LT(planes[1]->GetId(), planes[2]->GetId());
    STDvector<GameObjectPtr> none;
    EXPECT_FALSE(AirplaneCtrl::GetAirplanesOfPlayer(1, none));
}
} // namespace
