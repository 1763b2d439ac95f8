// The route advisor's rating of a route to rent: a rented route and the mission's routes
// answer at once; otherwise the share left by rivals, the distance, the saturation and the
// rent add up, a budget below the rent gives 0, and the label says how full the pair is.
#include <gtest/gtest.h>

#include "base/gameobject/HashKeyVocabulary.h"
#include "tests/game/events/ComputerAirlineFixture.h"

namespace
{
class RouteRating : public computerairline::ComputerAirlineWorld
{
protected:
    void SetUp() override
    {
        ComputerAirlineWorld::SetUp();
        m_user = Airline(0, false);
        m_rater = Airline(1, true);
        Airline(2, true);
        ComputeStatistics();
    }

    float Rate(const char* start, const char* target, int64 budget = 0)
    {
        m_label.clear();
        return PlayerController::RateRoute(start, m_rater, target, m_label, budget);
    }
    std::string Label() const { return ToNarrow(m_label).c_str(); }
    // The distance and rent terms of a pair, as the network's figures give them.
    static float DistanceTerm(const char* start, const char* target)
    {
        return PortController::GetDistance(start, target) / PortController::GetPortStatistics().maxDistance;
    }
    static int32 RentOf(const char* start, const char* target)
    {
        return RouteManager::CalcRent(PortController::GetMaxRoutePassengers(start, target),
                                      ROUTEMANAGER()->GetMainRoute(start, target).distance);
    }
    static float RentTerm(const char* start, const char* target)
    {
        return 1.0f - float(RentOf(start, target)) / float(PortController::GetPortStatistics().maxRent);
    }
    // The rater holds six directions, none of bkk-jfk.
    static void RentSixRoutes()
    {
        const char* const directions[][2] = {{"bkk", "fra"}, {"fra", "bkk"}, {"bkk", "sin"},
                                             {"sin", "bkk"}, {"fra", "jfk"}, {"jfk", "fra"}};
        for (const auto& direction : directions)
            Rent(1, direction[0], direction[1]);
    }

    GameObjectPtr m_user, m_rater;
    WString m_label;
};

TEST_F(RouteRating, ARentedRouteAndTheMissionRoutesAnswerWithoutTheOtherTerms)
{
    Rent(1, "sin", "bkk");
    m_mission.missionStart = "bkk";
    m_mission.missionTarget = "fra";
    struct Case
    {
        const char* start;
        const char* target;
        int64 budget;
        float score;
        const char* label;
    };
    const Case cases[] = {
        {"sin", "bkk", 0, 0.0f, "advisor_route_already_rented"},
        {"sin", "bkk", 1000000000, 0.0f, "advisor_route_already_rented"},
        {"bkk", "fra", 0, 1.0f, "advisor_route_suit_objective"},
        {"bkk", "fra", 1, 1.0f, "advisor_route_suit_objective"},
        {"fra", "bkk", 0, 0.5f, "advisor_route_reverse_objective"},
        {"bkk", "sin", 0, 0.0f, "advisor_route_fail_objective"},
        {"jfk", "fra", 0, 0.0f, "advisor_route_fail_objective"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Rate(c.start, c.target, c.budget), c.score) << c.start << "->" << c.target;
        EXPECT_EQ(Label(), c.label) << c.start << "->" << c.target;
    }
    // A mission without both ports is no route mission.
    m_mission.missionTarget.clear();
    EXPECT_GT(Rate("bkk", "fra"), 100.0f);
}

TEST_F(RouteRating, FewRoutesLookForAnEmptyPairAndManyWeighTheRivals)
{
    const float jfk = DistanceTerm("bkk", "jfk") + RentTerm("bkk", "jfk");
    // Alone on the pair with fewer than six routes: 100 plus the other terms.
    EXPECT_FLOAT_EQ(Rate("bkk", "jfk"), 100.0f + 1.0f + jfk);
    EXPECT_EQ(Label(), "advisor_route_unrented_middle_passenger");
    EXPECT_FLOAT_EQ(Rate("fra", "jfk"), 100.0f + 1.0f + DistanceTerm("fra", "jfk") + RentTerm("fra", "jfk"));
    EXPECT_EQ(Label(), "advisor_route_unrented_high_passenger");

    // One rival of three on the reverse direction, then its passengers loading the pair.
    Rent(2, "jfk", "bkk");
    EXPECT_FLOAT_EQ(Rate("bkk", "jfk"), 100.0f * 2.0f / 3.0f + 1.0f + jfk);
    EXPECT_EQ(Label(), "advisor_route_rented_low_loaded");
    Rent(2, "bkk", "jfk");
    RouteManager::Routes& rivals = ROUTEMANAGER()->m_PlayerRoutes[2];
    rivals[1].passengers = 90;
    EXPECT_FLOAT_EQ(Rate("bkk", "jfk"), 100.0f * 2.0f / 3.0f + 0.25f * 0.5f + 0.5f + jfk);
    EXPECT_EQ(Label(), "advisor_route_rented_high_loaded");
    rivals[1].passengers = 60;
    Rate("bkk", "jfk");
    EXPECT_EQ(Label(), "advisor_route_rented_middle_loaded");
    rivals.clear();

    // Six routes: the rival share counts at most 1, the aggression against the saturation.
    RentSixRoutes();
    m_rater->GetVariable<float>(ADDICTIONAGGRESSION) = 0.25f;
    const float alone =
        1.0f * 0.25f + 0.5f + DistanceTerm("bkk", "jfk") + 1.0f * 0.25f + 0.5f + RentTerm("bkk", "jfk");
    EXPECT_FLOAT_EQ(Rate("bkk", "jfk"), alone);
}

TEST_F(RouteRating, AnAggressiveAirlineGoesForTheUsersPairsAtTheHighestDifficulty)
{
    RentSixRoutes();
    Rent(0, "jfk", "bkk");
    BALANCE()->m_Settings.maxdifficultylevel = 3;
    m_user->AddVariable<uint16>("difficultylevel", 3);
    m_rater->GetVariable<float>(ADDICTIONAGGRESSION) = 0.75f;
    const float rest = DistanceTerm("bkk", "jfk") + 1.0f * -0.25f + 0.5f + RentTerm("bkk", "jfk");
    const float share = 2.0f / 3.0f * -0.25f + 0.5f;
    EXPECT_FLOAT_EQ(Rate("bkk", "jfk"), share + 0.75f + rest);
    // Below the highest level, or against a computer airline only, no bonus.
    m_user->GetVariable<uint16>(DIFFICULTYLEVEL) = 2;
    EXPECT_FLOAT_EQ(Rate("bkk", "jfk"), share + rest);
    m_user->GetVariable<uint16>(DIFFICULTYLEVEL) = 3;
    ROUTEMANAGER()->m_PlayerRoutes[0].back().isrented = false;
    Rent(2, "jfk", "bkk");
    EXPECT_FLOAT_EQ(Rate("bkk", "jfk"), share + rest);
}

TEST_F(RouteRating, ABudgetBelowTheRentGivesZeroButStillALabel)
{
    const int32 rent = RentOf("bkk", "fra");
    ASSERT_GT(rent, 0);
    const float unlimited = Rate("bkk", "fra");
    EXPECT_EQ(Rate("bkk", "fra", rent - 1), 0.0f);
    EXPECT_EQ(Label(), "advisor_route_unrented_middle_passenger");
    // Within the budget the rent no longer counts.
    EXPECT_FLOAT_EQ(Rate("bkk", "fra", rent), unlimited - RentTerm("bkk", "fra"));
}

// With a cost factor of 0 every pair rents for nothing: the rent term is whole, never 0/0.
class FreeRoutes : public RouteRating
{
protected:
    FreeRoutes() { m_airline.costFactor = 0.0f; }
};

TEST_F(FreeRoutes, WithoutAnyRentInTheNetworkTheRentTermIsWhole)
{
    ASSERT_EQ(PortController::GetPortStatistics().maxRent, 0);
    EXPECT_FLOAT_EQ(Rate("bkk", "fra"), 100.0f + DistanceTerm("bkk", "fra") + 1.0f + 1.0f);
}

TEST_F(RouteRating, BadInputGivesNeutralFiniteScores)
{
    WString label;
    EXPECT_EQ(PlayerController::RateRoute("bkk", GameObjectPtr(), "fra", label, 0), 0.0f);
    // Unknown airports: no distance, no passengers, no rent.
    const float unknown = Rate("xxx", "yyy");
    EXPECT_TRUE(std::isfinite(unknown));
    EXPECT_FLOAT_EQ(unknown, 100.0f + 1.0f + 1.0f);
    EXPECT_EQ(Label(), "advisor_route_unrented_low_passenger");
    // Alone in the game nobody shares a pair.
    m_mission.players = 1;
    EXPECT_FLOAT_EQ(Rate("xxx", "yyy"), unknown);
}
} // namespace
