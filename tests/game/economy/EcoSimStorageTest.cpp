// The location economy's block of the location file: written and read back byte for byte,
// a location without it, saved types no longer configured, and damaged blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/economy/EcoSimImpl.h"
#include "platform/win32/Win32.h"
#include "tests/game/economy/EconomyHostDouble.h"
#include "tests/support/DamageSweep.h"
#include "tests/support/TestSupport.h"

namespace
{
// Takes the economy's state through real XML files in a temporary folder. Save streams the state
// of ECOSIM() to one file and returns its bytes, and Load writes given bytes to another file and
// reads them into the same economy. FullBlock builds the state that fills all parts of the block,
// and the tests compare either the bytes of two saves or the state after a load. A load replaces
// what the economy held, so a test that needs the earlier state must save it first.
class EcoSimStorage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("ecosimstorage");
        ECOSIM()->Configure({"service", "entrancefee", "construction"}, {-1000, -1000, 100}, {0, 0, 500});
    }
    WString Path(const char* name) const
    {
        return ToWString16(win32::FromFileSystemPath(m_folder + "/" + name));
    }
    // The economy's block as a location file streams it; empty when the save fails.
    std::string Save()
    {
        XMLFile file;
        // The chain stops at the first step that fails. Close belongs to it, so the bytes are read
        // back only from a file that was closed successfully.
        if (!file.Open(Path("save.xml"), XMLFile::MODE_STREAM) || !ECOSIM()->Save(file) || !file.Close())
        {
            file.Abandon();
            return std::string();
        }
        return testsupport::ReadFile(m_folder + "/save.xml");
    }
    // False means either that the bytes do not open as XML or that the economy refused them. The
    // file is closed in both outcomes of the economy's load.
    bool Load(const std::string& bytes)
    {
        testsupport::WriteFile(m_folder + "/load.xml", bytes);
        XMLFile file;
        if (!file.Open(Path("load.xml"), XMLFile::MODE_READ))
            return false;
        const bool loaded = ECOSIM()->Load(file);
        file.Close();
        return loaded;
    }
    // A block with every part filled: totals on both sides, one type blocked.
    std::string FullBlock()
    {
        // EXPECT and not ASSERT, because an ASSERT returns without a value and this method returns
        // a string. The load also starts blocking, without which construction could not be blocked
        // below.
        EXPECT_TRUE(Load("<ecosim><deposit.ll>150</deposit.ll></ecosim>"));
        ECOSIM()->Transaction("service", 40, 1.0f, false, false);
        // Outgo with reverse lowers the income total to -3, so the block also carries a negative
        // total.
        ECOSIM()->Transaction("entrancefee", 3, 1.0f, true, true);
        // 150 + 40 - 3 - 90 = 97, just under the activation threshold of 100.
        ECOSIM()->Transaction("construction", 90, 1.0f, true, false);
        EXPECT_TRUE(ECOSIM()->IsAccountBlocked("construction"));
        return Save();
    }

    std::string m_folder;
    EconomyHostDouble host;
};

TEST_F(EcoSimStorage, AFullBlockReadsBackAndWritesTheSameBytes)
{
    const std::string first = FullBlock();
    ASSERT_FALSE(first.empty());
    // Makes sure that the parts are really there, as two saves that both lack a list would also be
    // equal. The last tag is left open to match whatever follows its name.
    for (const char* tag : {"<ecosim>", "<accounttypelist>", "<incomeaccountlist>", "<outgoaccountlist>",
                            "<blockedaccountlist>", "<blockedaccount>", "<btag"})
        EXPECT_NE(first.find(tag), std::string::npos) << tag;

    // Clears the economy, so that the values checked below can come only from the file.
    ECOSIM()->Reset();
    ASSERT_TRUE(Load(first));
    EXPECT_EQ(ECOSIM()->GetDeposit(), 97);
    EXPECT_EQ(ECOSIM()->GetIncomeTotals().at("service"), 40);
    EXPECT_EQ(ECOSIM()->GetIncomeTotals().at("entrancefee"), -3);
    EXPECT_EQ(ECOSIM()->GetOutgoTotals().at("construction"), 90);
    EXPECT_TRUE(ECOSIM()->IsAccountBlocked("construction"));
    EXPECT_EQ(Save(), first);
}

TEST_F(EcoSimStorage, ALocationWithoutTheBlockStartsAFreshEconomy)
{
    // Leaves a deposit of 97 and a blocked type behind, so the load has something to clear.
    FullBlock();
    ASSERT_TRUE(Load("<other><x.l>1</x.l></other>"));
    EXPECT_EQ(ECOSIM()->GetDeposit(), 0);
    EXPECT_EQ(ECOSIM()->GetIncomeTotals().at("service"), 0);
    EXPECT_FALSE(ECOSIM()->IsAccountBlocked("construction"));
    // One flag per configured type, all zero, rather than an empty list.
    EXPECT_EQ(ECOSIM()->GetBlockedFlags(), STDvector<int32>(3, 0)) << "nothing blocked, as its save loads";
    // And blocking runs there as in a location with the block.
    ECOSIM()->Transaction("construction", 90, 1.0f, true, false);
    EXPECT_TRUE(ECOSIM()->IsAccountBlocked("construction"));
}

// Loaded, saved, loaded and saved again: the two saves are the same bytes, whatever the
// location held.
TEST_F(EcoSimStorage, EveryLocationSavesTheSameBytesAfterItsFirstSave)
{
    // Saved before the loop, since the loads in it overwrite the economy.
    const std::string full = FullBlock();
    const struct
    {
        const char* what;
        std::string location;
    } cases[] = {
        {"no block", "<other><x.l>1</x.l></other>"},
        {"the deposit alone", "<ecosim><deposit.ll>150</deposit.ll></ecosim>"},
        {"a whole block", full},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Load(c.location));
        // Not compared with the location it came from: a location without the block gains one
        // here. From this save on the bytes must stay the same.
        const std::string first = Save();
        ASSERT_FALSE(first.empty());
        ASSERT_TRUE(Load(first));
        EXPECT_EQ(Save(), first);
    }
}

TEST_F(EcoSimStorage, SavedTypesNoLongerConfiguredAreDropped)
{
    const std::string saved = FullBlock();
    // Construction moves from the third place to the first and ground is new, so totals read by
    // position would land on the wrong type.
    ECOSIM()->Configure({"construction", "ground"}, {100, 100}, {500, 500});
    ASSERT_TRUE(Load(saved));
    EXPECT_EQ(ECOSIM()->GetOutgoTotals().at("construction"), 90) << "found by name, not by place";
    EXPECT_EQ(ECOSIM()->GetIncomeTotals().count("service"), 0u);
    // Construction and ground: a configured type has its total even when the saved block does not
    // know it.
    EXPECT_EQ(ECOSIM()->GetIncomeTotals().size(), 2u);
}

TEST_F(EcoSimStorage, DamagedBlocksLoadWithoutHarm)
{
    const std::string sample = FullBlock();
    ASSERT_FALSE(sample.empty());
    // The sweep starts from a valid block with all its parts filled, so damage can reach each of
    // them.
    testsupport::SweepFormat format{"ecosim", std::vector<std::uint8_t>(sample.begin(), sample.end())};
    // Refused bytes are a valid outcome and return false. The checks apply to blocks that were
    // accepted.
    format.load = [&](const std::vector<std::uint8_t>& bytes)
    {
        if (!Load(std::string(bytes.begin(), bytes.end())))
            return false;
        // What a damaged block leaves stays within the configuration.
        EXPECT_EQ(ECOSIM()->GetIncomeTotals().size(), 3u);
        // An upper bound, because a damaged block may leave fewer flags than types, but never
        // more.
        EXPECT_LE(ECOSIM()->GetBlockedFlags().size(), 3u);
        return true;
    };
    format.save = [&]()
    {
        const std::string bytes = Save();
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    };
    // A fixed seed, so that a failure can be repeated.
    format.options.seed = 7111;
    format.options.text = true;
    format.options.budget = testsupport::SweepBudget(1500);
    // Guards against a sweep that passes because it hardly ran.
    EXPECT_GT(testsupport::RunFormatSweep(format).cases, 100u);
}
} // namespace
