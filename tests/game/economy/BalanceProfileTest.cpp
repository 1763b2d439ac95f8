// The airline's money as its profile keeps it: the avatar's deposit, account, credit and
// image histories after some days of bookings written and read back byte for byte; and the
// balance's helpers for the disease message and the planar distance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/TextFileTestSupport.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiPoint3.h"
#include "game/economy/Balance.h"
#include "support/TestSupport.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace balanceprofiletest
{
using economytest::History;

// Runs the balance against a recording host and a temporary folder, so that avatars can be saved
// and loaded and the messages sent to the host can be compared.
class BalanceProfileTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        EconomyHost::Install(&m_host);
        // The balance is shared by all tests of the program. Fresh settings keep a value such as
        // the interest rate set below from reaching another test.
        BALANCE()->m_Settings = Balance::Settings();
        BALANCE()->SetAccountTypes(economytest::SampleAccountTypes());
    }
    void TearDown() override
    {
        // The host holds pointers to the avatars, so they are let go before the manager removes
        // its objects. The host is then uninstalled because it is a member of this fixture and
        // ends with it.
        m_host.avatars.clear();
        EconomyHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        if (LanguageImpl::Exists())
            LANGUAGE()->Destroy();
        DataTreeTest::TearDown();
    }
    // The object's variables as the profile writes an object; empty when the save fails.
    std::string Save(const GameObjectPtr& object, const char* name)
    {
        XMLFile file;
        // The chain stops at the first step that fails. Closing belongs to it, so a file that
        // cannot be completed counts as a failed save and is abandoned instead of being read back.
        const bool saved = file.Open(Path(name), XMLFile::MODE_STREAM) && file.EnterTag("0") &&
                           object->SaveVariables(file) && file.LeaveTag() && file.Close();
        if (!saved)
        {
            file.Abandon();
            return std::string();
        }
        return testsupport::ReadFile(m_folder + "/" + name);
    }
    bool Load(const GameObjectPtr& object, const char* name)
    {
        XMLFile file;
        if (!file.Open(Path(name), XMLFile::MODE_READ) || !file.EnterTag("0"))
            return false;
        // The result is kept so that the file is closed whether or not the variables could be
        // read.
        const bool loaded = object->LoadVariables(file, 70);
        file.Close();
        return loaded;
    }

    economytest::RecordingEconomyHost m_host;
};

// Builds up an avatar's histories, saves them, loads them into a fresh avatar and saves again.
// Comparing the values finds errors in reading; comparing the two files finds anything that
// changes on the way through.
TEST_F(BalanceProfileTest, AnAirlinesHistoriesSurviveASaveAndALoadByteForByte)
{
    Balance* balance = BALANCE();
    balance->m_Settings.loaninterestrate = 0.0003f;
    const GameObjectPtr avatar = economytest::AddAvatar(m_host, 0);
    balance->ResetPlayerFinances(avatar, 0, 250000);
    // The loan raises the deposit as well as the credit, which is why the final sum below contains
    // 1000000.
    balance->TakeCredit(1000000, 0);
    // Three days of bookings, large and negative amounts among them, and uneven images.
    const float images[] = {0.51f, 1.0f / 3.0f, 0.0f};
    for (int day = 0; day < 3; ++day)
    {
        // The amounts are -1, -2 and -3 times 123456789012, far beyond 32 bits, so a narrower type
        // anywhere on the way would spoil the total.
        balance->Book(0, -123456789012LL * (day + 1), "fuel");
        balance->Book(0, 4567, "routeincome");
        // Interest is charged before the new day is opened, so it falls on the day just booked:
        // 1000000 * 0.0003 = 300.
        balance->ChargeLoanInterest(0, avatar, true);
        balance->NewAccountDay(0);
        balance->NewDepositDay(0);
        avatar->GetVariable<STDvector<float>>(IMAGE).push_back(images[day]);
    }
    // The opening entry and three new days make 4 deposits. The account history is one flat list
    // with 17 values a day, 4 * 17 = 68 in all.
    ASSERT_EQ(History(avatar, DEPOSIT).size(), 4u);
    ASSERT_EQ(History(avatar, ACCOUNT).size(), 4u * 17u);
    const std::string first = Save(avatar, "first.xml");
    ASSERT_FALSE(first.empty());

    // Read into a new game's avatar: one deposit entry, no accounts, no loan.
    GameObjectManager::GetInstance()->RemoveObject(avatar->GetId());
    const GameObjectPtr loaded = economytest::AddAvatar(m_host, 0);
    ASSERT_TRUE(Load(loaded, "first.xml"));
    // The old avatar has left the manager, but its pointer still reaches it for comparison. Equal
    // lengths also show that loading replaces the single opening deposit instead of adding to it.
    EXPECT_EQ(History(loaded, DEPOSIT), History(avatar, DEPOSIT));
    EXPECT_EQ(History(loaded, ACCOUNT), History(avatar, ACCOUNT));
    EXPECT_EQ(loaded->GetVariable<int64>(CREDIT), 1000000);
    // The floats must match exactly. 1/3 has no exact binary or short decimal form, so the file
    // has to carry enough digits to give back the same float.
    EXPECT_EQ(loaded->GetVariable<STDvector<float>>(IMAGE), (STDvector<float>{images[0], images[1], images[2]}));
    // The factor 6 is 1 + 2 + 3 from the fuel bookings, and 3 * 300 is the interest. The deposit
    // comes to -740739471271; a negative balance is kept as it is.
    EXPECT_EQ(balance->GetDeposit(0), 250000 + 1000000 - 123456789012LL * 6 + 3 * 4567 - 3 * 300);
    const std::string second = Save(loaded, "second.xml");
    EXPECT_TRUE(first == second) << first << "\n---\n" << second;
}

TEST_F(BalanceProfileTest, AnObjectsDiseaseIsReportedWithItsNameAndTheDiseasesText)
{
    testsupport::WriteFile(m_folder + "/text/en.txt", textfiles::Utf16File(u"folder\tlabel\ttextual\n"
                                                                    u"disease\tflu\tThe flu\n"));
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Path("text")}, false));
    // A null disease leaves the variable out and an empty one adds it without a value; both must
    // stay silent. The # stands for the object's id, which is known only once the object exists.
    const struct
    {
        const char* what;
        const char* disease; // null: no DISEASE
        std::vector<std::string> messages;
    } rows[] = {
        {"no disease variable", nullptr, {}},
        {"no disease named", "", {}},
        {"the flu", "flu", {"disease reporter # Rex The flu"}},
        {"a disease without text shows its label", "gout", {"disease reporter # Rex gout"}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        m_host.messages.clear();
        const GameObjectPtr animal = AddAirlineTestObject(
            [&row](GameObject& o) {
                o.AddVariable<WString>("objectname", u"Rex");
                if (row.disease)
                    o.AddVariable<String>("disease", row.disease);
            },
            u"rex");
        ReportDisease(animal);
        std::vector<std::string> expected = row.messages;
        for (std::string& line : expected)
            line.replace(line.find('#'), 1, std::to_string(animal->GetId()));
        EXPECT_EQ(m_host.messages, expected);
    }
    m_host.messages.clear();
    ReportDisease(GameObjectPtr());
    EXPECT_TRUE(m_host.messages.empty()) << "no object, no message";
}

// Compares squared distances, so no root is taken: 3 * 3 + 4 * 4 = 25. Counting the height of 100
// would give 10025.
TEST_F(BalanceProfileTest, ThePlanarDistanceIgnoresHeightAndMissingPlacesGiveZero)
{
    const auto at = [](const char16_t* name, const NiPoint3* place) {
        // A null place creates an object without a translation, the case of the object "nowhere"
        // below.
        return AddAirlineTestObject(
            [place](GameObject& o) {
                if (place)
                    o.AddVariable<NiPoint3>("translation", *place);
            },
            name);
    };
    const NiPoint3 origin(0.0f, 0.0f, 0.0f), far(3.0f, -4.0f, 100.0f), high(0.0f, 0.0f, -50.0f);
    const GameObjectPtr a = at(u"a", &origin), b = at(u"b", &far), c = at(u"c", &high), nowhere = at(u"d", nullptr);
    EXPECT_EQ(GetSquaredPlanarDistance(a, b), 25.0f);
    EXPECT_EQ(GetSquaredPlanarDistance(b, a), 25.0f);
    EXPECT_EQ(GetSquaredPlanarDistance(a, c), 0.0f) << "height does not count";
    // Zero is also the answer for two objects at the same spot, so a caller cannot tell from it
    // that a place was absent.
    EXPECT_EQ(GetSquaredPlanarDistance(a, nowhere), 0.0f);
    EXPECT_EQ(GetSquaredPlanarDistance(GameObjectPtr(), b), 0.0f);
}
} // namespace balanceprofiletest
