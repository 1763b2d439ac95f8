// Damaged quest-file entries of the commands that save what they load: every copy loads or
// is refused, never crashes, and what loads saves, loads and saves again to the same bytes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "QuestCommandTestSupport.h"
#include "game/quests/ActorAddObject.h"
#include "game/quests/ActorIncrementQuestlevel.h"
#include "game/quests/ActorLink.h"
#include "game/quests/ActorRemoveObject.h"
#include "game/quests/CameraChase.h"
#include "game/quests/CameraLock.h"
#include "game/quests/IntroduceDisease.h"
#include "game/quests/ItemEquip.h"
#include "game/quests/ItemGive.h"
#include "game/quests/MarketAddObject.h"
#include "game/quests/MarketOperation.h"
#include "game/quests/MarketSetDisposal.h"
#include "game/quests/MarketSetEnabled.h"
#include "game/quests/ObjectCreate.h"
#include "game/quests/ObjectDeselect.h"
#include "game/quests/ObjectDestroy.h"
#include "game/quests/ObjectEnterLocation.h"
#include "game/quests/ObjectLink.h"
#include "game/quests/ObjectOperation.h"
#include "game/quests/ObjectSetAnim.h"
#include "game/quests/ObjectSetParameter.h"
#include "game/quests/SetMaintenanceCondition.h"
#include "game/quests/SetMaxParkLevel.h"
#include "game/quests/SetMissionAvailable.h"
#include "game/quests/SetParkLevel.h"
#include "game/quests/SystemEcoSimTransaction.h"
#include "game/quests/SystemWeatherSim.h"
#include "game/quests/UserAddObject.h"
#include "support/DamageSweep.h"

namespace
{
using CommandList = std::vector<std::unique_ptr<Command>>;

// Feeds damaged copies of one sample text through a load, a save and a reload. MakeCommands
// supplies a fresh list of commands whose order matches the sample's numbered tags. The load
// callback fills a shared list from a file, and the save callback writes whatever the last load
// left in that list, so it depends on a load that succeeded. The closing test checks the camera
// lock's two flags by value, which a comparison of saved bytes cannot show.
CommandList MakeCommands()
{
    CommandList commands;
    // The position is the link to the sample: the command at index i is loaded from tag "c" + i,
    // so the 28 commands here read c0 to c27. A new command goes at the end, together with a new
    // entry in kSample. Inserting one in the middle would hand every later command its neighbour's
    // tags.
    commands.push_back(std::make_unique<ObjectSetParameter>());
    commands.push_back(std::make_unique<ObjectOperation>());
    commands.push_back(std::make_unique<SystemEcoSimTransaction>());
    commands.push_back(std::make_unique<SystemWeatherSim>());
    commands.push_back(std::make_unique<SetParkLevel>());
    commands.push_back(std::make_unique<SetMaxParkLevel>());
    commands.push_back(std::make_unique<SetMissionAvailable>());
    commands.push_back(std::make_unique<ObjectCreate>());
    commands.push_back(std::make_unique<ObjectLink>());
    commands.push_back(std::make_unique<ObjectSetAnim>());
    commands.push_back(std::make_unique<UserAddObject>());
    commands.push_back(std::make_unique<CameraChase>());
    commands.push_back(std::make_unique<ObjectEnterLocation>());
    commands.push_back(std::make_unique<ObjectDestroy>());
    commands.push_back(std::make_unique<ObjectDeselect>());
    commands.push_back(std::make_unique<ActorIncrementQuestlevel>());
    commands.push_back(std::make_unique<ActorLink>());
    commands.push_back(std::make_unique<ActorAddObject>());
    commands.push_back(std::make_unique<ActorRemoveObject>());
    commands.push_back(std::make_unique<ItemGive>());
    commands.push_back(std::make_unique<ItemEquip>());
    commands.push_back(std::make_unique<CameraLock>());
    commands.push_back(std::make_unique<IntroduceDisease>());
    commands.push_back(std::make_unique<MarketOperation>());
    commands.push_back(std::make_unique<MarketAddObject>());
    commands.push_back(std::make_unique<MarketSetEnabled>());
    commands.push_back(std::make_unique<MarketSetDisposal>());
    commands.push_back(std::make_unique<SetMaintenanceCondition>());
    return commands;
}

// One entry for each command, in MakeCommands' order, with no tag around them all. Each has to
// hold at least the keys its command requires, since a single refusal rejects the whole text. The
// ending of a key names its type and belongs to the key: c17 gives objectnumber as ul, c19 as l.
// In c0 the value is a vector, whose size of 2 goes with the two elements named 0 and 1.
const char* const kSample =
    "<c0><hashkey.st>questlevel</hashkey.st><datatype.st>ulong</datatype.st><isvector.b>1</isvector.b>"
    "<value><size.ul>2</size.ul><vector><0.st>3</0.st><1.st>4</1.st></vector></value>"
    "<objectmarker.st>gate</objectmarker.st><objectnumber.ul>2</objectnumber.ul></c0>\n"
    "<c1><onload.b>1</onload.b><hashkey.st>fee</hashkey.st><datatype.st>long</datatype.st>"
    "<operator.st>add</operator.st><value.st>-5</value.st><objectname.st>shop</objectname.st>"
    "<objectfolder.st>building</objectfolder.st></c1>\n"
    "<c2><amount.l>-500</amount.l></c2>\n"
    "<c3><value.f>0.25</value.f><initialize.b>1</initialize.b></c3>\n"
    "<c4><value.s>3</value.s></c4>\n"
    "<c5><value.s>-1</value.s></c5>\n"
    "<c6><location.st>mission2</location.st></c6>\n"
    "<c7><objectname.st>pilot</objectname.st><objectmarker.st>m1</objectmarker.st><adduser.b>1</adduser.b>"
    "<entrancemarker.st>gate</entrancemarker.st><addtouserinventory.b>1</addtouserinventory.b>"
    "<objectnumber.ul>2</objectnumber.ul></c7>\n"
    "<c8><objectmarker.st>t</objectmarker.st><interactorname.st>tower</interactorname.st>"
    "<interactorfolder.st>building</interactorfolder.st></c8>\n"
    "<c9><name.st>wave</name.st><blend.b>1</blend.b><checkhashkey.b>1</checkhashkey.b><hashkey.st>windy</hashkey.st>"
    "<objectkind.st>flag</objectkind.st><interactormarker.st>pole</interactormarker.st>"
    "<interactorfolder.st>deco</interactorfolder.st><interactornodename.st>top</interactornodename.st></c9>\n"
    "<c10><objectfolder.st>items</objectfolder.st><objectmarker.st>gift</objectmarker.st></c10>\n"
    "<c11><objectmarker.st>star</objectmarker.st><objectfolder.st>airplane</objectfolder.st><follow.b>1</follow.b></c11>\n"
    "<c12><objectname.st>jet</objectname.st><entrancemarker.st>north</entrancemarker.st></c12>\n"
    "<c13><objectmarker.st>m1</objectmarker.st><objectnumber.ul>2</objectnumber.ul></c13>\n"
    "<c14><onload.b>0</onload.b></c14>\n"
    "<c15><onload.b>1</onload.b></c15>\n"
    "<c16><objectmarker.st>pair</objectmarker.st><objectfolder.st>building</objectfolder.st></c16>\n"
    "<c17><objectname.st>rex</objectname.st><objectfolder.st>dog</objectfolder.st><objectnumber.ul>3</objectnumber.ul></c17>\n"
    "<c18><objectmarker.st>pets</objectmarker.st></c18>\n"
    "<c19><objectname.st>human_cap</objectname.st><objectfolder.st>hat</objectfolder.st>"
    "<objectnumber.l>3</objectnumber.l></c19>\n"
    "<c20><objectname.st>human_cap</objectname.st><objectfolder.st>hat</objectfolder.st><equip.b>0</equip.b></c20>\n"
    "<c21><lockmove.b>1</lockmove.b><lockzoom.b>0</lockzoom.b></c21>\n"
    "<c22><value.st>flu</value.st><objectkind.st>cow</objectkind.st></c22>\n"
    "<c23><category.st>put</category.st><amount.us>2</amount.us><objectname.st>jet</objectname.st>"
    "<objectfolder.st>airplane</objectfolder.st></c23>\n"
    "<c24><objectfolder.st>staff</objectfolder.st><objectname.st>clerk</objectname.st></c24>\n"
    "<c25><enabled.b>1</enabled.b><specialtype.st>animal</specialtype.st></c25>\n"
    "<c26><enabled.b>0</enabled.b></c26>\n"
    "<c27><value.f>0.5</value.f></c27>\n";

// Copies the characters unchanged. The sample and the saved file both pass through here, so the
// sweep sees them in the same form.
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(QuestCommandSweep, DamagedCommandEntriesLoadOrAreRefusedAndRoundTrip)
{
    const std::string folder = testsupport::MakeTempFolder("commandsweep");
    const WString path = questtest::SystemPath(folder + "/commands.xml");
    const WString savePath = questtest::SystemPath(folder + "/saved.xml");
    // Shared by the two callbacks, which capture it by reference. It has to live until the sweep
    // has finished.
    CommandList loaded;

    testsupport::SweepFormat format("quest commands", Bytes(kSample));
    format.options.text = true;
    format.load = [&](const std::vector<std::uint8_t>& bytes) {
        // Built from an iterator range, so zero bytes put in by the damage stay in the text and do
        // not end it. Every copy overwrites the same file.
        testsupport::WriteFile(folder + "/commands.xml", std::string(bytes.begin(), bytes.end()));
        XMLFile file;
        // Damage may leave something that does not open as a file at all. That counts as a refusal
        // and not as a test failure, and it leaves the commands of the earlier load in place.
        if (!file.Open(path, XMLFile::MODE_READ))
            return false;
        // New commands for every copy. If the old ones were reused, a key lost to the damage would
        // still show the value loaded from the copy before.
        loaded = MakeCommands();
        bool ok = true;
        // Stops at the first command that is refused. Those after it keep their default state, and
        // the whole copy is reported as refused.
        for (std::size_t i = 0; ok && i < loaded.size(); ++i)
        {
            // Load is tried only when the command's tag was found, because the second condition is
            // skipped once the first is false.
            ok = file.EnterTag(("c" + std::to_string(i)).c_str(), true) && loaded[i]->Load(&file);
            file.LeaveTag();
        }
        // Reached after success and refusal alike, as the next copy is written to the same path.
        file.Close();
        return ok;
    };
    // Writes the same c0, c1 and following tags that the load callback looks for, so the result
    // can be fed back to it. Failures here are real test failures: whatever has loaded must also
    // save.
    format.save = [&]() {
        XMLFile file;
        EXPECT_TRUE(file.Open(savePath, XMLFile::MODE_WRITE));
        for (std::size_t i = 0; i < loaded.size(); ++i)
        {
            EXPECT_TRUE(file.EnterTag(("c" + std::to_string(i)).c_str()));
            EXPECT_TRUE(loaded[i]->Save(&file));
            file.LeaveTag();
        }
        // The file is read back only after it has been closed, so that everything written is in
        // it.
        EXPECT_TRUE(file.Close());
        return Bytes(testsupport::ReadFile(folder + "/saved.xml"));
    };
    const testsupport::SweepTally tally = testsupport::RunFormatSweep(format);
    // Guards against a sweep that proves nothing. If the sample itself no longer loaded, every
    // copy would be refused and no round trip would run, yet nothing else here would fail.
    EXPECT_GT(tally.cases, 100u);
    EXPECT_GT(tally.loaded, 0u);
}

// Each row gives one flag and leaves the other out, and the omitted one must load as false. As
// exactly one flag is true in each row, a mix-up of the two would show.
TEST(QuestCommandSweep, TheCameraLocksFlagsSurviveASaveAndLoad)
{
    for (const auto& [tags, move, zoom] : {std::tuple{"<lockmove.b>1</lockmove.b>", true, false},
                                           std::tuple{"<lockzoom.b>1</lockzoom.b>", false, true}})
    {
        // SaveCommand returns the whole file, including the surrounding "<command>" tag, while
        // LoadCommand puts its own around the tags it gets. The text is therefore cut right behind
        // the opening tag, which is 9 characters long.
        const std::string saved = questtest::SaveCommand(*questtest::LoadCommand<CameraLock>(tags));
        auto again = questtest::LoadCommand<CameraLock>(saved.substr(saved.find("<command>") + 9));
        ASSERT_NE(again, nullptr) << saved;
        EXPECT_EQ(again->m_bLockMove, move) << saved;
        EXPECT_EQ(again->m_bLockZoom, zoom) << saved;
    }
}
} // namespace
