#pragma once
// The selling conversations' test ground: the entries' fixture with a small world of the
// test's own: events, countermeasures, actions and equipment written as data and loaded into
// the registries, airlines whose avatars keep accounts, credit and booked countermeasures,
// and the hosts of the economy, the events and the airline answering from those avatars, so
// that what an entry charges lands on the airline's accounts through the real bookings.
#include "DialogEntryFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/dialogs/DialogEntryGenerating.h"
#include "game/economy/EconomyHost.h"
#include "game/events/EventsHost.h"
#include "game/events/RandomEventController.h"

namespace offertest
{
inline GameObjectPtr AvatarOf(int32 player)
{
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
    return avatar;
}

struct WorldHosts : EconomyHost, EventsHost, AirlineHost
{
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override { return AvatarOf(player); }
    GameObjectPtr GetCurrentUserAvatar() override { return AvatarOf(0); }
    int32 GetPlayerCount() override { return 3; }
    int32 GetNumPlayers() override { return 3; }
    void Book(int32 player, int64 amount, const char* account) override { BALANCE()->Book(player, amount, account); }
};

class DialogOfferFixture : public entrytest::DialogEntryFixture
{
protected:
    void SetUp() override
    {
        DialogEntryFixture::SetUp();
        m_previousFolder = std::filesystem::current_path();
        std::filesystem::create_directories(std::filesystem::path(m_folder) / "data" / "events" / "action");
        // The actions are read below "init" of the working folder.
        std::filesystem::create_directories(std::filesystem::path(m_folder) / "init" / "events" / "action");
        std::filesystem::current_path(m_folder);
        EconomyHost::Install(static_cast<EconomyHost*>(&hosts));
        EventsHost::Install(static_cast<EventsHost*>(&hosts));
        AirlineHost::Install(static_cast<AirlineHost*>(&hosts));
        STDvector<String> types;
        for (uint8 i = 0; i < uint8(Balance::Account::Count); ++i)
            types.emplace_back(Balance::GetAccountName(Balance::Account(i)));
        BALANCE()->SetAccountTypes(types);
    }
    void TearDown() override
    {
        RandomEventController::ClearRegistries();
        AirplaneCtrl::ReleaseEquipmentList();
        AirlineHost::Remove(static_cast<AirlineHost*>(&hosts));
        EventsHost::Remove(static_cast<EventsHost*>(&hosts));
        EconomyHost::Remove(static_cast<EconomyHost*>(&hosts));
        std::filesystem::current_path(m_previousFolder);
        DialogEntryFixture::TearDown();
    }

    // The data entries (path below data, text) and one flight action "late"; then the
    // registries and the equipment list are loaded from them.
    void World(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        XMLFile file;
        ASSERT_TRUE(file.Open(u"init\\events\\action\\late.act", XMLFile::MODE_WRITE));
        ASSERT_TRUE(file.EnterTag("action"));
        ASSERT_TRUE(XML::Write<String>("type", file, "flightstartdelay"));
        ASSERT_TRUE(XML::Write<int32>("minutes", file, 30));
        ASSERT_TRUE(file.LeaveTag());
        ASSERT_TRUE(file.Close());
        UseData(entries);
        RandomEventController::ClearRegistries();
        RandomEventController::LoadEvents();
        RandomEventController::LoadCountermeasures();
        RandomEventController::LoadActions();
        AirplaneCtrl::InitEquipmentList();
    }

    // An airline that keeps accounts, a loan and booked countermeasures.
    GameObjectPtr Company(const char16_t* name, int32 player, int64 credit = 0, int64 limit = 0)
    {
        const GameObjectPtr avatar = Airline(name, player);
        STDvector<int64> accounts;
        accounts.resize(std::size_t(Balance::Account::Count), 0);
        avatar->AddVariable<STDvector<int64>>("account", accounts);
        avatar->AddVariable<STDvector<int64>>("deposit", {1000000});
        avatar->AddVariable<int64>("credit", credit);
        avatar->AddVariable<int64>("creditlimit", limit);
        avatar->AddVariable<STDvector<String>>("bookedcountermeasures", {});
        return avatar;
    }
    GameObjectPtr Airplane(int32 player)
    {
        GameObjectPtr airplane(GameObject::New(u"jet", u"airplane", false));
        airplane->AddVariable<bool>("airplane", true);
        airplane->AddVariable<int32>("playernumber", player);
        airplane->AddVariable<STDvector<String>>("sabotageeventlist", {});
        airplane->AddVariable<STDvector<int32>>("sabotageplayerlist", {});
        return Register(airplane);
    }
    // An item of the folder "item" worn to decay, the owner's one inventory item.
    GameObjectPtr Carry(const GameObjectPtr& owner, const char16_t* name, float decay)
    {
        GameObjectPtr item(GameObject::New(name, u"item", false));
        item->AddVariable<float>("decay", decay);
        Register(item);
        if (owner->HasVariable<STDvector<uint32>>(INVENTORYLIST))
            owner->GetVariable<STDvector<uint32>>(INVENTORYLIST) = {item->GetId()};
        else
            owner->AddVariable<STDvector<uint32>>("inventorylist", {item->GetId()});
        return item;
    }
    // What the day's account of that type holds for the player.
    static int64 Booked(int32 player, Balance::Account account)
    {
        const STDvector<int64>& accounts = AvatarOf(player)->GetVariable<STDvector<int64>>(ACCOUNT);
        const std::size_t n = BALANCE()->GetAccountTypes().size();
        return accounts[accounts.size() - n + std::size_t(BALANCE()->GetAccountIndex(account))];
    }
    static int64 AllBooked(int32 player)
    {
        int64 sum = 0;
        for (uint8 i = 0; i < uint8(Balance::Account::Count); ++i)
            sum += Booked(player, Balance::Account(i));
        return sum;
    }

    // The buttons of the entry's children as the table holds them, in order.
    std::vector<std::string> ChildButtons(uint32 id) const
    {
        std::vector<std::string> buttons;
        for (const uint32 child : dialog->GetEntry(id)->GetChildren())
            buttons.push_back(dialog->GetEntry(child) ? guitest::Narrow(dialog->GetEntry(child)->GetButtonText())
                                                      : "#" + std::to_string(child));
        return buttons;
    }
    // The entry with the row of that button among the children of id.
    std::shared_ptr<DialogEntry> ChildNamed(uint32 id, const char16_t* button) const
    {
        for (const uint32 child : dialog->GetEntry(id)->GetChildren())
            if (const std::shared_ptr<DialogEntry> entry = dialog->GetEntry(child); entry && entry->GetButtonText() == button)
                return entry;
        return nullptr;
    }

    WorldHosts hosts;
    std::filesystem::path m_previousFolder;
};

// An entry of class T with id, text and children, its keys set by the caller.
template <class T>
std::shared_ptr<T> Make(uint32 id, const char16_t* text, STDvector<uint32> children = {})
{
    auto entry = std::make_shared<T>();
    entry->SetId(id);
    entry->SetText(text);
    entry->SetChildren(children);
    return entry;
}
} // namespace offertest
