// The economy's host in the running game: an animal the market puts up goes to whichever
// controller the AI system holds for the animals.
#include <gtest/gtest.h>

#include "base/ai/AISystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/app/GameEconomyHost.h"
#include "game/economy/EconomyHost.h"
#include "game/people/AnimalAIController.h"

TEST(GameEconomyHost, AMarketAnimalIsTakenInByTheAnimalsController)
{
    GameObjectPtr foal(new GameObject(u"foal", u"animals", false));
    // Without an animals' controller nothing happens.
    GetGameEconomyHost()->SetUpMarketAnimal(foal);
    EXPECT_FALSE(foal->HasVariable<int32>(AISTATE));

    AISYSTEM()->AddController("animalai", new AnimalAIController);
    GetGameEconomyHost()->SetUpMarketAnimal(foal);
    EXPECT_TRUE(foal->HasVariable<int32>(AISTATE)) << "the actor base's start ran";
    EXPECT_EQ(foal->m_sActorControllerName, "animalai");
    EXPECT_FALSE(AISYSTEM()->FindController("animalai")->HasObject(foal->GetId()))
        << "the stock animal is set up, not ticked";
    AISYSTEM()->Destroy();
}
