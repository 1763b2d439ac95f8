// What follows a visitor's animations and needs: spectators' reactions, an interaction whose
// partner went, the used item into a bin or onto the ground, the cash machine, the wear of
// what is used and the species watched.
#include <gtest/gtest.h>

#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/objects/Inventory.h"
#include "game/people/VisitorAIController.h"
#include "tests/game/people/VisitorUseTestSupport.h"

namespace visitorhookstest
{
// Calls the hooks of the visitor controller one at a time and checks what each leaves behind. A
// test builds a visitor with a need, points its interactor id at a partner object, calls a hook
// such as OnInteractionTick, ChooseNextAnimation or OnSatisfactionIncreased, and reads the target
// animation, the target state or the wear of the object used. Several hooks are handed no partner
// and find it by that id, so it has to be set before the call.
constexpr int32 kDrink = 37;
constexpr int32 kWatch = 40;
constexpr int32 kGarbage = 51;

class VisitorHooksTest : public visitorusetest::VisitorUseTest
{
protected:
    // The visitor interacts with the partner, in place.
    static void Interacts(const GameObjectPtr& visitor, const GameObjectPtr& partner, AnimCode animation)
    {
        // Current and target animation start equal, so a changed target afterwards is the hook's
        // doing.
        visitor->GetVariable<uint32>(INTERACTORID) = partner->GetId();
        visitor->GetVariable<AnimCode>(ANIMATION) = animation;
        visitor->GetVariable<AnimCode>(TARGETANIM) = animation;
    }
    static AnimCode TargetAnim(const GameObjectPtr& actor)
    {
        return actor->GetVariable<AnimCode>(TARGETANIM);
    }
};

TEST_F(VisitorHooksTest, SpectatorsCheerApplaudOrPhotographASpectacleAndWatchAnythingElse)
{
    const struct
    {
        const char* what;
        bool oddId;
        const char16_t* held;
        AnimCode watched;
        AnimCode current;
        AnimCode expected;
    } cases[] = {
        {"even id applauds a climb", false, nullptr, AnimCode(124), AnimCode(414), AnimCode(401)},
        {"odd id cheers", true, nullptr, AnimCode(124), AnimCode(414), AnimCode(402)},
        {"a camera takes a photograph", false, u"camera", AnimCode(210), AnimCode(414), AnimCode(403)},
        {"another item keeps the animation", false, u"souvenir", AnimCode(210), AnimCode(414), AnimCode(414)},
        {"a walk is only watched", false, nullptr, AnimCode(114), AnimCode(401), AnimCode(414)},
    };
    for (const auto& c : cases)
    {
        GameObjectPtr visitor = AddVisitor({kWatch}, 0.2f);
        // Applauding or cheering depends on whether the visitor's id is even or odd. A visitor of
        // the wrong parity is followed by a second one, which relies on the next id having the
        // other parity.
        if ((visitor->GetId() % 2 == 1) != c.oddId)
            visitor = AddVisitor({kWatch}, 0.2f);
        if (c.held)
        {
            const GameObjectPtr item = AddActor(c.held, false);
            item->AddVariable<STDvector<String>>("parentslotlist", {"righthand"});
            item->AddVariable<String>("parentnodename", "hand");
            ASSERT_TRUE(Inventory::AddItemToInventory(visitor->GetId(), item->GetId(), false));
            // What is held decides here: an even id with a camera gives 403 instead of the
            // applause 401, and with a souvenir the current 414 stays.
            ASSERT_TRUE(Inventory::EquipItem(visitor->GetId(), item->GetId(), visitor->GetId(), true, true, true));
        }
        const GameObjectPtr animal = AddActor(u"lion");
        // The partner's own animation decides whether there is something to react to: 124 and 210
        // call for a reaction, while under 114 a visitor still applauding with 401 goes back to
        // 414.
        animal->GetVariable<AnimCode>(ANIMATION) = c.watched;
        Interacts(visitor, animal, c.current);
        EXPECT_TRUE(m_visitors.OnInteractionTick(visitor, animal, c.current)) << c.what;
        EXPECT_EQ(TargetAnim(visitor), c.expected) << c.what;
    }
}

TEST_F(VisitorHooksTest, AnInteractionWhosePartnerMovedEndsStanding)
{
    for (const bool indoor : {false, true})
    {
        const GameObjectPtr visitor = AddVisitor({kWatch}, 0.2f);
        visitor->GetVariable<bool>(INDOOR) = indoor;
        const GameObjectPtr animal = AddActor(u"lion");
        Interacts(visitor, animal, AnimCode(414));
        // The partner leaves only after the interaction was set up; the tick returns false to end
        // it, and the visitor goes to 110 and to state 3 indoors or 2 outdoors.
        animal->GetVariable<cPosition>(POSITION) = cPosition(50, 0, 0);
        EXPECT_FALSE(m_visitors.OnInteractionTick(visitor, animal, AnimCode(414))) << indoor;
        EXPECT_EQ(TargetAnim(visitor), AnimCode(110)) << indoor;
        EXPECT_EQ(Target(visitor), indoor ? 3 : 2) << indoor;
    }
}

TEST_F(VisitorHooksTest, AUsedItemGoesIntoTheBinOrLeavesLitterOnTheGround)
{
    const struct
    {
        const char* what;
        bool bin;
        float cleanness;
        float binDecay; // afterwards
        int litter;
    } cases[] = {
        {"into a bin, not below empty", true, 1.0f, 0.0f, 0},
        {"onto the ground", false, 1.0f, 0.0f, 1},
        {"onto dirty ground: no can", false, 0.0f, 0.0f, 0},
    };
    for (const auto& c : cases)
    {
        // The second row leaves a can behind, which the third would otherwise count as its own
        // litter.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        const GameObjectPtr visitor = AddVisitor({kGarbage}, 0.2f);
        visitor->AddVariable<float>("satcleanness", c.cleanness);
        const GameObjectPtr cola = Give(visitor, u"cola");
        ASSERT_TRUE(cola) << c.what;
        ASSERT_EQ(VisitorAIController::GetHeldItem(visitor), cola) << c.what;
        const GameObjectPtr bin = AddActor(u"bin", false);
        // The bin starts at 0.1 and must end at exactly 0 when used: the throw lowers the decay
        // but stops there rather than going negative.
        bin->AddVariable<float>("decay", 0.1f);
        bin->AddVariable<float>("decayspeed", 0.2f);
        // The bin stands in the world in each row, but only the interactor id makes it the target;
        // without it the decay must still be 0.1.
        if (c.bin)
            visitor->GetVariable<uint32>(INTERACTORID) = bin->GetId();
        // 407 is both the animation handed in and the target, so a target of 110 afterwards shows
        // that the hook itself ended the throw.
        visitor->GetVariable<AnimCode>(TARGETANIM) = AnimCode(407);
        AnimCode animation = AnimCode(407);
        m_visitors.ChooseNextAnimation(visitor, animation);
        EXPECT_EQ(visitor->GetVariable<float>(HashKey("satgarbage")), 1.0f) << c.what;
        EXPECT_EQ(Carried(visitor), "") << c.what;
        EXPECT_FALSE(Object(cola->GetId())) << c.what << ": the cola is gone";
        EXPECT_EQ(bin->GetVariable<float>(DECAY), c.bin ? c.binDecay : 0.1f) << c.what;
        STDvector<uint32> cans;
        GameObjectManager::GetInstance()->FindObjectIds(cans, u"item", u"can");
        EXPECT_EQ(static_cast<int>(cans.size()), c.litter) << c.what;
        // The throw ends: it stands rather than throwing on with an empty hand.
        EXPECT_EQ(TargetAnim(visitor), AnimCode(110)) << c.what;
    }
}

TEST_F(VisitorHooksTest, ACashMachineRefillsTheMoneyAndSendsTheVisitorAway)
{
    const GameObjectPtr visitor = AddVisitor({43}, 0.2f, 3);
    visitor->AddVariable<int32>("defaultmoney", 50);
    const GameObjectPtr machine = AddActor(u"cashpoint", false);
    machine->AddVariable<float>("offermoney", 1.0f);
    visitor->GetVariable<uint32>(INTERACTORID) = machine->GetId();
    AnimCode animation = AnimCode(410);
    m_visitors.ChooseNextAnimation(visitor, animation);
    // The money ends at defaultmoney, 50, the need at its full 1, and state 5 sends the visitor
    // off.
    EXPECT_EQ(visitor->GetVariable<int32>(MONEY), 50);
    EXPECT_EQ(visitor->GetVariable<float>(HashKey("satmoney")), 1.0f);
    EXPECT_EQ(Target(visitor), 5);
}

TEST_F(VisitorHooksTest, UsingAnObjectWearsItByUseAmountAndOffer)
{
    const struct
    {
        const char* what;
        int32 need;
        float decay;
        float offer;
        float morph; // 0: none
        float amount;
        float expected;
    } cases[] = {
        {"offer 2, use 1, amount 0.5", kDrink, 0.0f, 2.0f, 0.0f, 0.5f, 0.25f},
        {"a double size halves it", kDrink, 0.0f, 2.0f, 2.0f, 0.5f, 0.125f},
        {"capped at used up", kDrink, 0.9f, 1.0f, 0.0f, 0.5f, 1.0f},
        {"relaxing wears nothing", 38, 0.0f, 2.0f, 0.0f, 0.5f, 0.0f},
        {"no offer, no wear", kDrink, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor({c.need}, 0.2f);
        const GameObjectPtr thing = AddActor(u"fountain", false);
        thing->AddVariable<float>("decay", c.decay);
        // A row with offer 0 leaves the variable out altogether; nothing is worn then, and no
        // division by the offer may take place.
        if (c.offer > 0.0f)
            thing->AddVariable<float>(NeedName("offer", c.need).c_str(), c.offer);
        if (c.morph > 0.0f)
            thing->AddVariable<float>("morphscale", c.morph);
        visitor->GetVariable<uint32>(INTERACTORID) = thing->GetId();
        // The wear added is use * amount / offer, divided again by morphscale: 1 * 0.5 / 2 gives
        // 0.25, and at scale 2 it is 0.125. From 0.9 a wear of 0.5 would reach 1.4 and stops at 1.
        // Need 38 counts as no use, so nothing is worn.
        m_visitors.OnSatisfactionIncreased(visitor, c.need, c.amount);
        EXPECT_FLOAT_EQ(thing->GetVariable<float>(DECAY), c.expected) << c.what;
    }
}

TEST_F(VisitorHooksTest, AWatchedSpeciesIsRememberedOnce)
{
    const GameObjectPtr visitor = AddVisitor({kWatch}, 0.2f);
    visitor->AddVariable<STDvector<String>>("watchedspecieslist", {});
    const GameObjectPtr lion = AddActor(u"lion");
    lion->AddVariable<bool>("animal", true);
    lion->AddVariable<float>("offerwatch", 1.0f);
    lion->AddVariable<String>("kind", "lion");
    visitor->GetVariable<uint32>(INTERACTORID) = lion->GetId();
    m_visitors.OnSatisfactionIncreased(visitor, kWatch, 0.1f);
    // The repeated call must find the kind already in the list; the kind is stored, not the lion's
    // id.
    m_visitors.OnSatisfactionIncreased(visitor, kWatch, 0.1f);
    EXPECT_EQ(visitor->GetVariable<STDvector<String>>(WATCHEDSPECIESLIST), STDvector<String>{"lion"});
}

TEST_F(VisitorHooksTest, ADrinkFinishedOutdoorsStaysInTheHandUsedUpAndIndoorsGoes)
{
    for (const bool indoor : {false, true})
    {
        const GameObjectPtr visitor = AddVisitor({kDrink}, 1.0f);
        visitor->GetVariable<bool>(INDOOR) = indoor;
        const GameObjectPtr cola = Give(visitor, u"cola");
        ASSERT_TRUE(cola);
        EXPECT_TRUE(m_visitors.OnNeedSatisfied(visitor, kDrink)) << indoor;
        EXPECT_EQ(Target(visitor), indoor ? 3 : 2) << indoor;
        // Both cases mark the cola used up; indoors it also leaves the inventory, and the pointer
        // kept here still reads it.
        EXPECT_EQ(cola->GetVariable<float>(DECAY), 1.0f) << indoor;
        EXPECT_EQ(Carried(visitor), indoor ? "" : "cola") << indoor;
    }
    // Shopping and garbage end nothing.
    const GameObjectPtr shopper = AddVisitor({42}, 1.0f);
    EXPECT_FALSE(m_visitors.OnNeedSatisfied(shopper, 42));
    EXPECT_EQ(Target(shopper), 2);
}

TEST_F(VisitorHooksTest, TheVisitorsOwnActionsAnimateAndWalksOrAFrozenVisitorChangeNothing)
{
    const struct
    {
        const char* what;
        int32 state;
        AnimCode animation;
        int32 expected;
    } cases[] = {
        {"shopping animates", 2, AnimCode(417), 16},
        {"a bin animates", 3, AnimCode(407), 16},
        {"a walk", 2, AnimCode(114), 2},
        {"a transition plays", 2, AnimCode(455), 2},
        {"frozen", 22, AnimCode(417), 22},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor({kWatch}, 0.2f);
        // The starting state is 2 or 3 for a visitor free to act and 22 for a frozen one, which
        // must stay at 22 even with 417, the animation that moves the first row to 16.
        visitor->GetVariable<int32>(AISTATETARGET) = c.state;
        AnimCode animation = c.animation;
        m_visitors.OnStartAction(visitor, GameObjectPtr(), animation);
        EXPECT_EQ(Target(visitor), c.expected) << c.what;
        EXPECT_EQ(animation, c.animation) << c.what;
    }
}
} // namespace visitorhookstest
