#pragma once
// The visitors' controller ("visitorai"): the guests who come to a location for a visit of
// DURATIONVISIT game hours. Each update carries the umbrella and the weather item, the
// luggage pose, the visit time and the satisfaction history, then the actor base's tick. A
// visitor flees meat eaters stronger than itself within its ESCAPEDISTANCE.
#include <cstddef>

#include "base/gameobject/GameObjectPtr.h"
#include "game/actors/ActorController.h"

class VisitorAIController : public ActorController
{
public:
    // The newest satisfaction values a visitor keeps: a whole stay would grow without end.
    static constexpr std::size_t kSatisfactionHistory = 256;

    // The parameters, then the actor base's start.
    bool Initialize() override;
    void OnUpdate(GameObjectPtr visitor) override;
    // A hatched, living meat eater stronger than the visitor, for a visitor that flees at all.
    bool IsThreatenedBy(GameObjectPtr visitor, GameObjectPtr other) override;

    // The share of the planned visit spent, 0 to 1; 0 without DURATIONVISIT.
    static float GetVisitProgress(const GameObjectPtr& visitor);
    // Outdoors, a threat of the visitor's LISTESCAPE (weight above 0) within ESCAPEDISTANCE.
    bool IsThreatened(const GameObjectPtr& visitor);
    // SATISFACTION from 1: each rated need, and unless a rioter each surrounding, below one
    // half costs up to a quarter; a threat halves it, a disease makes it 0. The value joins
    // LISTSATISFACTION, which keeps the newest kSatisfactionHistory.
    void UpdateSatisfaction(const GameObjectPtr& visitor);
    // The first ROOFING item at weather 0.9 or more, else the first DECORATION item, goes on.
    static void UpdateWeatherItem(const GameObjectPtr& visitor);

    float GetUseScale() const { return m_fUseScale; }
    float GetAcceptedSatisfaction() const { return m_fAcceptedSatisfaction; }
    float GetRandomWayTurnAngle() const { return m_fRandomWayTurnAngle; }

private:
    // "usescale" (1), "acceptedsatisfaction" (0) and "randomwayturnangle" (0, kept to
    // [-90, 90] degrees).
    void ReadParameters();

    float m_fUseScale = 1.0f;
    float m_fAcceptedSatisfaction = 0.0f;
    float m_fRandomWayTurnAngle = 0.0f;
};
