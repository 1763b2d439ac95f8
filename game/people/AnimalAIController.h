#pragma once
// The animals' controller ("animalai"): the animals kept by the players and the wild ones of
// the surroundings. So far it takes an animal in (the actor base's start and its look); the
// animals' states, ageing, breeding and needs are not here yet. The application's state name
// comes through PeopleHost.
#include "base/gameobject/GameObjectPtr.h"
#include "game/actors/ActorController.h"

class AnimalAIController : public ActorController
{
public:
    // The actor base's start; when it succeeds, the animal's look.
    bool OnAddObject(GameObjectPtr animal) override;
    // The dirt on the fur follows its cleanliness (none while stabled), and a glossy coat
    // shines fully.
    static void UpdateAppearance(const GameObjectPtr& animal);
};
