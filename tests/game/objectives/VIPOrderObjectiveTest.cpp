/*
 * Drives the VIP order objective through the real quest system: a quest file is written and
 * loaded, the order id is set on its objective, and an event with an order id and an outcome is
 * sent to the quests. What the objective does in return is caught in two places, the follow-up
 * quests in a recording host and the message boxes in a global list. Both catchers are put in
 * place after the base set-up and taken out before the base tear-down. The later tests look at the
 * text and at what survives saving and loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/QuestSystem/QuestCodes.h"
#include "game/airline/Order.h"
#include "game/airline/OrderManager.h"
#include "game/objectives/VIPOrderInProgress.h"
#include "platform/win32/Win32.h"
#include "tests/game/objectives/ObjectiveTestSupport.h"
#include "tests/game/objectives/ObjectivesFixture.h"

namespace
{
// Global because the box handler is a plain function with no object of its own to write to. SetUp
// empties it, so the boxes of one test do not show up in the next.
std::vector<std::string> g_vipBoxes;

// Stores the caption first and the text second, the reverse of the parameter order. Each character
// is narrowed on its own, which suits the plain ASCII labels used here. Returning IDOK answers the
// box at once, with no window to wait for.
int VipRecordBox(std::u16string_view text, std::u16string_view caption, uint32_t /*flags*/)
{
    g_vipBoxes.push_back(std::string(caption.begin(), caption.end()) + " " + std::string(text.begin(), text.end()));
    return win32::IDOK;
}

struct VipQuestHost : objectivestest::RecordingObjectivesHost
{
    std::vector<std::string> quests;
    // Notes the request and reports success without creating a quest. An empty folder still leaves
    // the slash, which is why the tests expect "/vip2_success".
    bool CreateQuestForActiveUser(const WString& folder, const WString& name) override
    {
        quests.push_back(objectivetest::Narrow(folder) + "/" + objectivetest::Narrow(name));
        return true;
    }
};

class VIPOrderObjective : public objectivestest::ObjectivesFixture
{
protected:
    VipQuestHost m_vipHost;

    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        // The host is a member of the fixture and is installed by address, so TearDown has to
        // remove it before the fixture is destroyed.
        ObjectivesHost::Install(&m_vipHost);
        Register<VIPOrderInProgress>(kObjVIPOrderInProgress);
        g_vipBoxes.clear();
        win32::SetMessageBoxHandler(&VipRecordBox);
    }
    void TearDown() override
    {
        win32::SetMessageBoxHandler(nullptr);
        ObjectivesHost::Remove(&m_vipHost);
        ObjectivesFixture::TearDown();
    }

    // The objective of a new quest watching the order for the VIP.
    VIPOrderInProgress* Watch(const std::string& vip, int64 orderId)
    {
        // The order id is part of the file name, so one VIP can be watched for two orders in the
        // same test: "vip1" with 41 gives "vip1_inprogress41" and with 42 a second file.
        const std::string name = vip + "_inprogress" + std::to_string(orderId);
        testsupport::WriteFile(m_root + "/quest/" + name + ".qst",
                               "<quest>\n<objectivelist>\n<count.ul>1</count.ul>\n<obj0>\n"
                               "<type.st>vipname_inprogress</type.st>\n<text.st>three</text.st>\n<name.st>" +
                                   vip + "</name.st>\n</obj0>\n</objectivelist>\n</quest>\n");
        // The file has to be on disk by now, since the quest is created by its name.
        const QuestPtr quest = QUESTSYSTEM()->GetQuest(QUESTSYSTEM()->CreateQuest(WString(), ToWide(name), u"tester", false));
        if (!quest || quest->m_Objectives.empty())
            return nullptr;
        // The cast gives null if the type name led to another class. The quest keeps ownership of
        // the objective, so callers must not delete the pointer and may use it only while the
        // quest exists.
        auto* objective = dynamic_cast<VIPOrderInProgress*>(quest->m_Objectives.front().get());
        // Loading does not fill in the order id, so it is set by hand; without it the objective
        // would keep 0 and match none of the events sent here.
        if (objective)
            objective->m_iOrderId = orderId;
        return objective;
    }
    // The event is itself an objective of the same class, holding only an order id and an outcome.
    // It has no VIP name, so the names in the follow-up quest and the box must come from the
    // objective that was reached.
    static void Evaluate(int64 orderId, bool succeeded)
    {
        VIPOrderInProgress event;
        event.m_iOrderId = orderId;
        event.m_bSucceeded = succeeded;
        QUESTSYSTEM()->SendObjectiveEvent(event);
    }
};
} // namespace

// Each evaluation reaches only the objective of its order: it is fulfilled, opens the VIP's
// follow-up quest for the outcome and shows the outcome's box. A second evaluation of an
// order already fulfilled opens nothing more.
TEST_F(VIPOrderObjective, AnEvaluationFulfilsOnlyItsOrdersObjectiveOnce)
{
    VIPOrderInProgress* first = Watch("vip1", 5);
    VIPOrderInProgress* second = Watch("vip2", 6);
    ASSERT_TRUE(first && second);

    // Order 6 belongs to the second quest, so the first must stay untouched although it receives
    // the same kind of event.
    Evaluate(6, true);
    EXPECT_FALSE(first->m_bFullfilled);
    EXPECT_TRUE(second->m_bFullfilled);
    EXPECT_EQ(m_vipHost.quests, (std::vector<std::string>{"/vip2_success"}));
    EXPECT_EQ(g_vipBoxes, (std::vector<std::string>{"captionordervip2succeeded textordervip2succeeded"}));

    // A failed order fulfils the objective as well; the outcome only decides between "_success"
    // and "_failure" and between the two boxes.
    Evaluate(5, false);
    EXPECT_TRUE(first->m_bFullfilled);
    EXPECT_EQ(m_vipHost.quests.back(), "/vip1_failure");
    EXPECT_EQ(g_vipBoxes.back(), "captionordervip1failed textordervip1failed");

    // Order 5 is already fulfilled, so even the opposite outcome changes nothing, and no objective
    // watches order 7. Both lists stay at the two entries from before.
    Evaluate(5, true);
    Evaluate(7, true);
    EXPECT_EQ(m_vipHost.quests.size(), 2u) << "no second follow-up quest";
    EXPECT_EQ(g_vipBoxes.size(), 2u) << "no second box";
    EXPECT_TRUE(first->GetProgressText().empty());
}

// The text names the VIP and the order's airports; an order no longer held leaves them empty.
TEST_F(VIPOrderObjective, TheTextNamesTheVIPAndTheOrdersAirports)
{
    // The text has three slots, filled in the order VIP, start airport, target airport. The VIP's
    // name is looked up in the folder "vip" and the airport codes in "port".
    testsupport::WriteFile(m_root + "/text/en.txt",
                           textfiles::Utf16File(u"folder\tlabel\ttextual\taudio\n"
                                                u"quest\tthree\t<value> to <value>: <value>\t\n"
                                                u"vip\tvip1\tThe mayor\t\n"
                                                u"port\tbkk\tBangkok\t\n"
                                                u"port\tfra\tFrankfurt\t\n"));
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {textfiles::Sys(m_root + "/text")}, false));
    Airline(0);
    Order order;
    order.ordernumber = 41;
    order.startport = "fra";
    order.targetport = "bkk";
    ASSERT_NE(ORDERMANAGER()->AddSignedOrder(0, order), nullptr);

    // Only order 41 was added to the order manager, so the second objective has an id that leads
    // to no order.
    VIPOrderInProgress* held = Watch("vip1", 41);
    VIPOrderInProgress* gone = Watch("vip1", 42);
    ASSERT_TRUE(held && gone);
    // The quest file sets no text folder. It is set here so that the label "three" is found under
    // "quest" in the file written above.
    held->m_sTextFolder = gone->m_sTextFolder = u"quest";
    EXPECT_EQ(objectivetest::Narrow(held->GetText()), "The mayor to Frankfurt: Bangkok");
    // The VIP still appears because his name is kept in the objective, while both airports depend
    // on the order.
    EXPECT_EQ(objectivetest::Narrow(gone->GetText()), "The mayor to : ");
}

// A saved objective keeps its fulfilment and order id; made again from those tags alone (as
// from a quest file) it has no order id and no name: the profile gives the id back.
TEST_F(VIPOrderObjective, TheOrderIdIsSavedButNotReadBack)
{
    VIPOrderInProgress* objective = Watch("vip1", 5);
    ASSERT_TRUE(objective);
    Evaluate(5, true);
    const std::string saved = objectivetest::SaveObjective(*objective);
    EXPECT_NE(saved.find("<orderid.ll>5</orderid.ll>"), std::string::npos) << saved;
    // The search leaves the tag open, so a name tag with any type ending would be found.
    EXPECT_EQ(saved.find("<name"), std::string::npos) << saved;

    // The load succeeds without a name and takes over the fulfilled flag, but the id stays 0
    // although the tag says 5.
    auto reloaded = objectivetest::LoadObjective<VIPOrderInProgress>(
        "<fullfilled.b>1</fullfilled.b>\n<orderid.ll>5</orderid.ll>\n");
    ASSERT_TRUE(reloaded);
    EXPECT_TRUE(reloaded->IsFulfilled());
    EXPECT_EQ(reloaded->m_iOrderId, 0);
    EXPECT_TRUE(reloaded->m_sVIPName.empty());
}
