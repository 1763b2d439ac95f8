#pragma once
// The dealer's test ground: the head-up display's fixture (GUI fakes, a scripted modal pump,
// layouts and texts of a temporary folder) with a game of the sample data's airplanes read
// from the working folder as the game reads them: an avatar of player 0 that owns actors and
// keeps accounts, the balance's account types, the second-hand market and the configurator's
// bar of five buttons. A test makes the airplanes it needs (a widebody of the data is priced
// from its parts) and asks the game what changed.
#include <filesystem>
#include <memory>
#include <string>

#include "../hud/HudFixture.h"
#include "RecordingAirplaneWindowsHost.h"
#include "base/ai/AISystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/GuiAirplaneConfigurator.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/economy/MarketplaceController.h"
#include "game/events/MessageSystem.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/TestDataFolder.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace dealertest
{
// The balance finds the airlines' avatars as the game's host does: through the user manager.
class DealerEconomyHost : public EconomyHost
{
public:
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        GameObjectPtr avatar;
        USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
        return avatar;
    }
    GameObjectPtr GetCurrentUserAvatar() override { return GetAvatarByPlayerNumber(0); }
    int32 GetCurrentUserPlayerNumber() override { return 0; }
    int32 GetPlayerCount() override { return 4; }
};

// The sale pays its value as the game's host has the balance do.
class DealerAirlineHost : public AirlineHost
{
public:
    void SellAirplane(int32 player, const GameObjectPtr& airplane) override { BALANCE()->SellAirplane(player, airplane); }
};

class DealerFixture : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        m_previousFolder = std::filesystem::current_path();
        const std::string data = std::string(SKYROUTE_SOURCE_DIR) + "/data";
        std::filesystem::current_path(data);
        ASSERT_TRUE(airlinetest::RestartTestData(data, u"init"));
        m_objects = std::make_unique<StandardObjectsScope>();
        EconomyHost::Install(&m_economy);
        AirlineHost::Install(&m_airline);
        USERMANAGER();
        BALANCE()->SetAccountTypes(economytest::SampleAccountTypes());
        Layout("airplaneconfigurator", "Picture|airplaneconfiguratorback|back|200|680|620|80\n"
                                       "Button|sell|sell|220|690|100|40\n"
                                       "Button|buy|buy|220|690|100|40\n"
                                       "Button|cabineditor|cabineditor|340|690|100|40\n"
                                       "Button|airplanelist|airplanelist|460|690|100|40\n"
                                       "Button|customize|customize|580|690|100|40\n");
        Table("messagebox", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                            "Picture||messageboxback||0|0|400|200\n" +
                                std::string(guitest::kMessageBoxRows));
        Language("messagebox\tcaptionsellairplane\tSell\t\t\nmessagebox\ttextsellairplane\tSell?\t\t\n"
                 "messagebox\tcaptionsalenotpossible\tNo sale\t\t\nmessagebox\ttextsalenotpossible\tNo.\t\t\n"
                 "global\tYes\tYes\t\t\nglobal\tNo\tNo\t\t\nglobal\tOk\tOK\t\t\nglobal\tcustom\tcustom\t\t\n"
                 "global\tcopy\tcopy\t\t\n");
        avatar = AddAirlineTestObject(
            [](GameObject& o)
            {
                o.AddVariable<bool>("avatar", true);
                o.AddVariable<bool>("actorowner", true);
                o.AddVariable<STDvector<uint32>>("useractorlist", {});
                o.AddVariable<int32>("playernumber", 0);
                o.AddVariable<uint32>("userid", 1);
                o.AddVariable<String>("homeportname", "bkk");
                o.AddVariable<WString>("carrier", u"Skyroute Air");
                o.AddVariable<STDvector<int64>>("deposit", STDvector<int64>(1, 0));
                o.AddVariable<STDvector<int64>>("account", {});
            },
            u"player");
        configurator = GUIAIRPLANECONFIGURATOR();
        ASSERT_TRUE(configurator->LoadGuiLayer(false));
    }
    void TearDown() override
    {
        EconomyHost::Remove(&m_economy);
        AirlineHost::Remove(&m_airline);
        m_objects.reset();
        std::filesystem::current_path(m_previousFolder);
        HudFixture::TearDown();
    }

    // An airplane of the sample data, priced from its parts as an offer is.
    static GameObjectPtr MakeAirplane(const char16_t* type = u"widebody")
    {
        GameObjectPtr airplane;
        AppGameObject::CreateObject(airplane, type, WString(u"airplane\\") + type, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f,
                                    false, 0, 0, 0);
        EXPECT_TRUE(airplane);
        if (airplane)
            AirplaneController::UpdateAirplaneValues(airplane);
        return airplane;
    }
    // A used airplane in the market's stock.
    GameObjectPtr MakeUsedAirplane()
    {
        if (!MARKETPLACE())
            AISYSTEM()->AddController("market", new MarketplaceController);
        const GameObjectPtr airplane = MakeAirplane();
        EXPECT_TRUE(MARKETPLACE()->GetMarketObject());
        // Refitting it fails without the variant catalogue; it is in the stock all the same.
        MARKETPLACE()->AddObjectToMarket(airplane);
        EXPECT_TRUE(MARKETPLACE()->IsInMarket(airplane));
        return airplane;
    }
    static bool Exists(uint32 id)
    {
        return GameObjectManager::GetInstance()->PeekObject(id) != nullptr;
    }
    bool Owns(const GameObjectPtr& airplane) const
    {
        return USERMANAGER()->IsUserActor(avatar->GetId(), airplane->GetId());
    }
    static int64 Purchases() { return economytest::BookedOn(0, "planepurchase"); }
    static int64 Sales() { return economytest::BookedOn(0, "planesale"); }
    // The showing box's button (0 to 2), as the player presses it.
    void Answer(int index)
    {
        const auto& boxes = manager->GetMessageBoxes();
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            if ((*it)->IsOpen() || (*it)->IsOpening())
            {
                m_boxes.push_back(guitest::Narrow((*it)->GetCaptionText()->GetText()));
                (*it)->GetButton(index)->FireEvent(gui::evtClicked);
                return;
            }
        ADD_FAILURE() << "no box shows";
    }

    GameObjectPtr avatar;
    GuiAirplaneConfigurator* configurator = nullptr;
    airplanewindowstest::RecordingAirplaneWindowsHost rooms;
    std::vector<std::string> m_boxes;

private:
    std::filesystem::path m_previousFolder;
    std::unique_ptr<StandardObjectsScope> m_objects;
    DealerEconomyHost m_economy;
    DealerAirlineHost m_airline;
};
} // namespace dealertest
