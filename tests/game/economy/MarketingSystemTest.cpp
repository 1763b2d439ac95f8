// The marketing campaigns: one of each name, made from its definition, aged by the month step
// and kept in the location file by name only.
#include <gtest/gtest.h>

#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/economy/MarketingSystem.h"
#include "tests/game/economy/EconomyTestData.h"

namespace
{
// The names as the file holds wide text: UTF-16LE in hexadecimal.
#define SPRING "73007000720069006e006700"
#define SUMMER "730075006d006d0065007200"
using economytest::EconomyDataFixture;
using Marketing = EconomyDataFixture;

// Lists the campaigns in the order they run, so a comparison checks order and duplicates too.
STDvector<WString> Names()
{
    STDvector<WString> names;
    for (const GameObjectPtr& campaign : MARKETING()->GetCampaigns())
        names.push_back(campaign->GetName());
    return names;
}

// Adding goes by name: a second spring changes nothing, and its place stays before summer. The
// range and the target group show that the values come from the definition.
TEST_F(Marketing, ACampaignComesFromItsDefinitionOnceAndLeavesByPosition)
{
    MarketingSystem* marketing = MARKETING();
    marketing->AddCampaign(u"spring");
    marketing->AddCampaign(u"summer");
    marketing->AddCampaign(u"spring");
    EXPECT_EQ(Names(), (STDvector<WString>{u"spring", u"summer"}));
    const GameObjectPtr& spring = marketing->GetCampaigns().front();
    EXPECT_EQ(spring->GetFolder(), u"marketing");
    EXPECT_EQ(spring->GetVariable<uint32>(MARKETINGRANGE), 40u);
    EXPECT_EQ(spring->GetVariable<STDvector<String>>(MARKETINGTARGET), STDvector<String>{"tourist"});

    EXPECT_EQ(marketing->FindCampaign(u"Spring"), marketing->GetCampaigns().end()) << "names compare exactly";
    // The search for autumn gives the end position, and removing that does nothing. A caller may
    // therefore pass on a search result unchecked.
    marketing->RemoveCampaign(marketing->FindCampaign(u"autumn"));
    marketing->RemoveCampaign(marketing->FindCampaign(u"spring"));
    EXPECT_EQ(Names(), STDvector<WString>{u"summer"});
}

// Each step adds 30 days of 100 ticks, so two steps bring the life count from 0 to 6000.
TEST_F(Marketing, AMonthAgesEveryCampaignByThirtyDaysOfTicks)
{
    GLOBALDATE()->SetTicksPerDay(100);
    MarketingSystem* marketing = MARKETING();
    marketing->AddCampaign(u"spring");
    marketing->AddCampaign(u"nodefinition"); // no LIFECOUNT: left alone
    ASSERT_TRUE(marketing->GetCampaigns().front()->HasVariable<int64>(LIFECOUNT));
    marketing->AgeCampaigns();
    marketing->AgeCampaigns();
    EXPECT_EQ(marketing->GetCampaigns().front()->GetVariable<int64>(LIFECOUNT), 6000);
    // Ageing does not add the variable to a campaign that came without it.
    EXPECT_FALSE(marketing->GetCampaigns().back()->HasVariable<int64>(LIFECOUNT));
}

// Ages the campaigns before saving, so that a kept age would show after the load. Saving the
// loaded state again must give the same text.
TEST_F(Marketing, TheBlockKeepsTheNamesAndALoadStartsEachCampaignAfresh)
{
    MarketingSystem* marketing = MARKETING();
    const auto save = [marketing](XMLFile& file) { return marketing->Save(file); };
    const std::string empty = Saved(save);
    EXPECT_NE(empty.find("<size.ul>0</size.ul>"), std::string::npos) << empty;
    // An empty list writes its size but no numbered entry.
    EXPECT_EQ(empty.find("<0."), std::string::npos) << empty;

    marketing->AddCampaign(u"summer");
    marketing->AddCampaign(u"spring");
    marketing->AgeCampaigns();
    const std::string first = Saved(save);
    XMLFile file;
    ASSERT_TRUE(OpenText(file, first));
    // Loading into the running system must not double the two campaigns; the list is replaced and
    // keeps the file's order.
    EXPECT_TRUE(marketing->Load(file));
    file.Close();
    EXPECT_EQ(Names(), (STDvector<WString>{u"summer", u"spring"}));
    EXPECT_EQ(marketing->GetCampaigns().front()->GetVariable<int64>(LIFECOUNT), 0) << "only the names are kept";
    EXPECT_EQ(Saved(save, "second.xml"), first);
}

// A load reports failure but keeps the names it could read before the damage.
TEST_F(Marketing, DamagedBlocksLoadWhatTheyHold)
{
    // In order: no block at all counts as an empty list, and a doubled name is taken once. A block
    // without its size yields nothing. A size of a thousand million stops at the first missing
    // entry and keeps summer. An entry of the wrong type is not read.
    const struct
    {
        const char* text;
        bool loaded;
        STDvector<WString> names;
    } cases[] = {
        {"<other></other>", true, {}},
        {"<marketinglist><size.ul>2</size.ul><0.wst>" SPRING "</0.wst><1.wst>" SPRING "</1.wst></marketinglist>", true,
         {u"spring"}},
        {"<marketinglist><0.wst>" SPRING "</0.wst></marketinglist>", false, {}},
        {"<marketinglist><size.ul>1000000000</size.ul><0.wst>" SUMMER "</0.wst></marketinglist>", false, {u"summer"}},
        {"<marketinglist><size.ul>1</size.ul><0.l>3</0.l></marketinglist>", false, {}},
    };
    for (const auto& c : cases)
    {
        MARKETING()->AddCampaign(u"summer"); // a load replaces what runs
        XMLFile file;
        ASSERT_TRUE(OpenText(file, c.text)) << c.text;
        EXPECT_EQ(MARKETING()->Load(file), c.loaded) << c.text;
        file.Close();
        // In the cases without names this also shows that the summer added above is gone.
        EXPECT_EQ(Names(), c.names) << c.text;
    }
}
} // namespace
