#pragma once
// The airline objectives' world: the economy tests' airports, avatars and routes, the
// objectives' host written down, a language with the texts they compose, the news, and
// quests of one objective each made from quest files, so that an objective's own event
// travels through the quest system as in the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "base/QuestSystem/QuestFactory.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/application/input/EventSystem.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/TextFileTestSupport.h"
#include "game/events/MessageSystem.h"
#include "game/objectives/ObjectivesHost.h"
#include "game/objectives/VelmoraObjective.h"
#include "tests/base/QuestSystem/QuestTagFile.h"
#include "tests/game/economy/EconomyTestFixture.h"

namespace objectivestest
{
// The user manager's airlines and the game's state as a test sets them.
struct RecordingObjectivesHost : ObjectivesHost
{
    std::map<int32, GameObjectPtr> avatars;
    int32 user = 0;
    int32 winner = -1;
    String state = "airport";
    int32 meetingRequests = 0;

    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        const auto found = avatars.find(player);
        return found == avatars.end() ? GameObjectPtr() : found->second;
    }
    int32 GetCurrentUserPlayerNumber() override { return user; }
    int32 GetWinner() override { return winner; }
    void SetWinner(int32 player) override { winner = player; }
    String GetStateName() override { return state; }
    void GoToMeetingRoom() override { ++meetingRequests; }

    // The location states by name, the current avatar and the client's location.
    std::map<String, WString> locations;
    uint32 avatarId = 0;
    bool clientManager = false;
    String clientLocation;

    uint32 GetCurrentUserAvatarId() override { return avatarId; }
    // The current user's actors of any kind, as the user manager counts them.
    int32 userActors = -1;
    int32 CountUserActors(uint32 owner, const WString&, const WString&) override
    {
        return owner != 0 && owner == avatarId ? userActors : -1;
    }
    bool GetStateLocation(const String& name, WString& location) override
    {
        const auto found = locations.find(name);
        if (found == locations.end())
            return false;
        location = found->second;
        return true;
    }
    bool GetClientLocationName(String& location) override
    {
        location = clientLocation;
        return clientManager;
    }
};

// Bankruptcy and image, as the player controller will answer them.
struct ObjectivesEconomyDouble : economytest::EconomyDouble
{
    std::map<int32, bool> bankrupt;
    std::map<int32, float> images;

    static int32 Player(const GameObjectPtr& avatar) { return avatar ? avatar->GetVariable<int32>(PLAYERNUMBER) : -1; }
    bool IsBankrupt(const GameObjectPtr& avatar) override { return bankrupt[Player(avatar)]; }
    float GetAirlineImage(const GameObjectPtr& avatar) override
    {
        const auto found = images.find(Player(avatar));
        return found == images.end() ? 0.5f : found->second;
    }
};

class ObjectivesFixture : public economytest::EconomyFixture
{
protected:
    RecordingObjectivesHost m_objectives;
    ObjectivesEconomyDouble m_economy;
    std::string m_root;

    void SetUp() override
    {
        EconomyFixture::SetUp();
        EconomyHost::Install(&m_economy);
        ObjectivesHost::Install(&m_objectives);
        m_root = testsupport::MakeTempFolder("objectives");
        std::filesystem::create_directories(m_root + "/quest");
        testsupport::WriteFile(m_root + "/text/en.txt",
                               textfiles::Utf16File(u"folder\tlabel\ttextual\taudio\ttextualplural\thint\n"
                                                    u"global\tmillion\tMio\t\n"
                                                    u"global\tbillion\tMrd\t\n"
                                                    u"global\tnumberseparator\t.\t\n"
                                                    u"quest\tplain\tBe the best\t\n"
                                                    u"quest\tone\tReach <value>\t\n"
                                                    u"quest\tthree\t<value> to <value>: <value>\t\n"
                                                    u"quest\ttwo\t<value> and <value>\t\n"
                                                    u"port\tbkk\tBangkok\t\n"
                                                    u"port\tfra\tFrankfurt\t\n"
                                                    u"location\tlounge\tthe lounge\t\t\n"
                                                    u"staff\tpilot\tpilot\t\tpilots\n"
                                                    u"skills\tflying\tflying\t\t\n"
                                                    u"building\tgate\tthe gate\t\t\n"
                                                    u"item\tcap\tcap\t\tcaps\n"
                                                    u"loadsavemenu\tcancelbutton\tCancel\t\t\tthe cancel button\n"));
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {textfiles::Sys(m_root + "/text")}, false));
        MESSAGESYSTEM()->ClearMessages();
        MESSAGESYSTEM()->m_bSpeech = false;
        QUESTSYSTEM()->Initialize(textfiles::Sys(m_root));
    }
    void TearDown() override
    {
        QUESTSYSTEM()->Shutdown();
        QuestFactory::ClearCreators();
        MESSAGESYSTEM()->ClearMessages();
        ObjectivesHost::Remove(&m_objectives);
        EconomyHost::Remove(&m_economy);
        EconomyFixture::TearDown();
    }

    template <class T> static void Register(int32 code) { QuestFactory::RegisterObjective(code, &QuestFactory::MakeObjective<T>); }

    // An airline with its deposit, known to the economy and the objectives.
    GameObjectPtr Airline(int32 player, int64 deposit = 0, const char16_t* name = u"")
    {
        const GameObjectPtr avatar = AddAirline(player);
        if (*name)
            avatar->AddVariable<WString>("objectname", WString(name));
        m_economy.avatars[player] = avatar;
        m_objectives.avatars[player] = avatar;
        BALANCE()->SetDeposit(deposit, player);
        return avatar;
    }

    // The objective of a new quest whose only objective is this tag; null when the quest
    // could not be made.
    template <class T = VelmoraObjective> T* Give(const std::string& type, const std::string& inner)
    {
        const std::string name = "quest" + std::to_string(++m_iQuests);
        testsupport::WriteFile(m_root + "/quest/" + name + ".qst",
                               "<quest>\n<objectivelist>\n<count.ul>1</count.ul>\n<obj0>\n<type.st>" + type +
                                   "</type.st>\n" + inner + "</obj0>\n</objectivelist>\n</quest>\n");
        const uint32 id = QUESTSYSTEM()->CreateQuest(WString(), ToWide(name), u"tester", false);
        const QuestPtr quest = QUESTSYSTEM()->GetQuest(id);
        if (!quest || quest->m_Objectives.empty())
            return nullptr;
        return dynamic_cast<T*>(quest->m_Objectives.front().get());
    }
    // The objective a creator makes of the tag, outside any quest.
    static std::unique_ptr<Objective> Make(const std::string& type, const std::string& inner)
    {
        questtest::TagReader reader("<type.st>" + type + "</type.st>\n" + inner);
        EXPECT_TRUE(reader.IsOpen());
        return std::unique_ptr<Objective>(QuestFactory::CreateObjective(&reader.File()));
    }
    // The same, as its class; null when the tag makes none of that class.
    template <class T> static std::unique_ptr<T> MakeAs(const std::string& type, const std::string& inner)
    {
        std::unique_ptr<Objective> made = Make(type, inner);
        T* typed = dynamic_cast<T*>(made.get());
        if (typed)
            made.release();
        return std::unique_ptr<T>(typed);
    }
    static void Check(VelmoraObjective& objective) { objective.OnUpdateEvent(EventData()); }
    static std::string Progress(const Objective& objective) { return ToNarrow(objective.GetProgressText()).c_str(); }

private:
    int32 m_iQuests = 0;
};

inline std::string Player(int32 player)
{
    return "<playernumber.l>" + std::to_string(player) + "</playernumber.l>\n";
}
} // namespace objectivestest
