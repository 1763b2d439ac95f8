// The airline path's airplanes: the start airplane's figures from its parts and its minimum
// crew, and a widebody bought as the airplane configurator buys a new one; after the load it
// is there with its name, crew and cabin.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePath.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace airlinepath
{
namespace
{
template <class T> T ValueOf(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<T>(key) ? object->GetVariable<T>(key) : T();
}

std::size_t CrewOf(const GameObjectPtr& airplane, HashKey list)
{
    return ValueOf<STDvector<uint32>>(airplane, list).size();
}

// The airline's airplane of that type, the lowest id first.
GameObjectPtr AirplaneOf(int32 player, const char16_t* type)
{
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        if (ValueOf<int32>(airplane, PLAYERNUMBER) == player && airplane->GetName() == type)
            return airplane;
    return GameObjectPtr();
}

// The names of the parts hanging directly on the object, sorted.
std::vector<std::u16string> PartNamesOf(const GameObjectPtr& object)
{
    std::vector<std::u16string> names;
    std::set<uint32> ids;
    ObjectSubordinator::GetInstance()->GetChildIds(object, ids);
    for (const uint32 id : ids)
        if (GameObject* part = GameObjectManager::GetInstance()->PeekObject(id))
            names.emplace_back(part->GetName().c_str());
    std::sort(names.begin(), names.end());
    return names;
}

// The texts of an airline's 45 airplane names ("airplanename", the avatar's name and two
// digits), as the language has them.
std::set<WString> PoolTextsOf(const GameObjectPtr& avatar)
{
    std::set<WString> texts;
    LanguageImpl* language = LANGUAGE();
    const WString folder = language->GetFolderName();
    if (language->SetFolder(u"airplanename"))
        for (int32 number = 0; number < 45; ++number)
        {
            const std::string digits = (number < 10 ? "0" : "") + std::to_string(number);
            const WString& text = language->FindEntry(avatar->GetName() + ToWide(digits)).textual;
            if (!text.empty())
                texts.insert(text);
        }
    language->SetFolder(folder);
    return texts;
}

// A text of its own airline's pool, in its first round: never the fallback of a missing text.
void ExpectNamedFromPool(const GameObjectPtr& airplane, const char* what)
{
    const WString name = ValueOf<WString>(airplane, OBJECTNAME);
    const GameObjectPtr airline = AvatarOf(ValueOf<int32>(airplane, PLAYERNUMBER));
    ASSERT_TRUE(airline) << what;
    const std::set<WString> pool = PoolTextsOf(airline);
    EXPECT_EQ(pool.size(), 45u) << Narrow(airline->GetName());
    EXPECT_TRUE(pool.count(name)) << what << " is named \"" << Narrow(name) << "\", not from the texts of "
                                  << Narrow(airline->GetName());
    EXPECT_TRUE(ValueOf<bool>(airplane, OBJECTNAMEUSERDEFINED)) << what;
}
} // namespace

void CheckStartAirplane(Path& path)
{
    // Its figures as the new game left them are those its parts give.
    const GameObjectPtr airplane = path.airplane;
    const HashKey longs[] = {MAXNUMBOOKEDSEAT, WORTH, WEIGHT, AIRDRAG, THRUST, CONSUMPTION, MAXFUEL, MAINTENANCECOSTS};
    const HashKey floats[] = {TRAVELSPEED, RANGE, MAINTENANCEDECAYSPEED, SATEQUIPMENT, SATPILOTMODIFIER};
    STDvector<int32> before;
    for (HashKey key : longs)
        before.push_back(ValueOf<int32>(airplane, key));
    STDvector<float> speeds;
    for (HashKey key : floats)
        speeds.push_back(ValueOf<float>(airplane, key));
    AirplaneController::UpdateAirplaneValues(airplane);
    for (std::size_t i = 0; i < std::size(longs); ++i)
        EXPECT_EQ(ValueOf<int32>(airplane, longs[i]), before[i]) << i;
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_FLOAT_EQ(ValueOf<float>(airplane, floats[i]), speeds[i]) << i;
    EXPECT_EQ(ValueOf<int32>(airplane, MAXNUMBOOKEDSEAT), 150);
    EXPECT_GT(ValueOf<float>(airplane, TRAVELSPEED), 0.0f);
    EXPECT_GT(ValueOf<float>(airplane, RANGE), 0.0f);
    // Its minimum crew, and a name of the airline's pool.
    EXPECT_EQ(CrewOf(airplane, PILOTIDLIST), std::size_t(ValueOf<int32>(airplane, MINNUMPILOT)));
    EXPECT_EQ(CrewOf(airplane, STEWARDIDLIST), std::size_t(ValueOf<int32>(airplane, MINNUMSTEWARD)));
    ExpectNamedFromPool(airplane, "the start airplane");
}

// As the configurator buys a new copy of its shown model: the clone of a widebody made from
// its data, with the model's parts; the model goes, the clone is filed with the user, paid,
// owned, named and on the world map.
void BuyWidebody(Path& path)
{
    // What the user's airplanes gathered through the day (their grime among it) came with
    // them through the changes of location.
    for (const uint32 id : ValueOf<STDvector<uint32>>(path.avatar, INVENTORYLIST))
        EXPECT_TRUE(GameObjectManager::GetInstance()->PeekObject(id)) << "the inventory's " << id;
    GameObjectPtr model;
    AppGameObject::CreateObject(model, u"widebody", u"airplane\\widebody", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false,
                                0, 0, 0);
    ASSERT_TRUE(model);
    const GameObjectPtr airplane = AirplaneController::CloneAirplane(model);
    ASSERT_TRUE(airplane);
    EXPECT_NE(airplane->GetId(), model->GetId());
    EXPECT_EQ(PartNamesOf(airplane), PartNamesOf(model));
    EXPECT_FALSE(PartNamesOf(airplane).empty());
    ASSERT_TRUE(AppGameObject::DestroyObject(model->GetId(), false, 0));
    ASSERT_TRUE(USERMANAGER()->AddUserObject(path.avatar->GetId(), airplane->GetId(), false));
    airplane->GetVariable<uint16>(CONSTRUCTIONYEAR) = static_cast<uint16>(CALENDARLOGIC()->m_Date.m_uYear);
    AirplaneController::UpdateAirplaneValues(airplane);
    const int64 booked = economytest::BookedOn(path.player, "planepurchase");
    const int32 worth = ValueOf<int32>(airplane, WORTH);
    // The in-game menu bar the airport opened shows the booking in its deposit at once.
    GuiIngameFrontMenu* bar = GuiIngameFrontMenu::Exists() ? GUIINGAMEFRONTMENU() : nullptr;
    ASSERT_TRUE(bar && bar->m_pDepositText) << "no in-game menu bar at the airport";
    const WString deposit = bar->m_pDepositText->GetText();
    BALANCE()->Book(path.player, -int64{worth}, "planepurchase");
    EXPECT_NE(bar->m_pDepositText->GetText(), deposit) << "the purchase left the bar's deposit";
    airplane->GetVariable<int32>(PLAYERNUMBER) = path.player;
    AirplaneCtrl::AssignAirplaneName(path.player, airplane);
    airplane->GetVariable<String>(LASTPORTNAME) = path.avatar->GetVariable<String>(HOMEPORTNAME);
    airplane->GetVariable<WString>(CARRIER) = path.avatar->GetVariable<WString>(CARRIER);
    AppGameObject::Deactivate(airplane, true);
    AppGameObject::MoveToLocation(airplane, "worldmap", u"worldmap");
    AirplaneCtrl::EnsureMinimumCrew(airplane, 0.5f, true);

    EXPECT_GT(worth, 0);
    EXPECT_EQ(economytest::BookedOn(path.player, "planepurchase") - booked, -int64{worth});
    EXPECT_TRUE(USERMANAGER()->IsUserActor(path.avatar->GetId(), airplane->GetId()));
    EXPECT_EQ(ValueOf<int32>(airplane, MAXNUMBOOKEDSEAT), 280);
    EXPECT_NE(ValueOf<WString>(airplane, OBJECTNAME), ValueOf<WString>(path.airplane, OBJECTNAME));
    ExpectNamedFromPool(airplane, "the widebody");
    EXPECT_EQ(ValueOf<String>(airplane, APPSTATE), "worldmap");
    EXPECT_EQ(CrewOf(airplane, PILOTIDLIST), std::size_t(ValueOf<int32>(airplane, MINNUMPILOT)));
}

// A computer airline buys from the catalogue: any seats and cost, no price limit.
void RivalBuysFromTheCatalogue(Path& path)
{
    const int32 rival = path.player == 1 ? 2 : 1;
    const int64 booked = economytest::BookedOn(rival, "planepurchase");
    GameObjectPtr airplane;
    AirplaneCtrl::RandomPurchaseAirplane(airplane, rival, 0.0f, 0, 500, 0.0f, 1.0f, 0, true);
    ASSERT_TRUE(airplane) << "no variant bought";
    EXPECT_EQ(ValueOf<int32>(airplane, PLAYERNUMBER), rival);
    EXPECT_GT(ValueOf<int32>(airplane, WORTH), 0);
    EXPECT_EQ(economytest::BookedOn(rival, "planepurchase") - booked, -int64{ValueOf<int32>(airplane, WORTH)});
    ExpectNamedFromPool(airplane, "the rival's airplane");
    EXPECT_EQ(ValueOf<String>(airplane, APPSTATE), "worldmap");
}

void CheckAirplanesAfterLoad(Path& path)
{
    const GameObjectPtr widebody = AirplaneOf(path.player, u"widebody");
    ASSERT_TRUE(widebody) << "the bought widebody";
    ExpectNamedFromPool(widebody, "the widebody");
    EXPECT_EQ(CrewOf(widebody, PILOTIDLIST), std::size_t(ValueOf<int32>(widebody, MINNUMPILOT)));
    GameObjectPtr cabin;
    EXPECT_TRUE(AirplaneController::GetCabin(cabin, widebody)) << "its cabin";
}
} // namespace airlinepath
