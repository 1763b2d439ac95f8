// The game-object objectives' base: how the quest file names the watched objects, what is
// saved, what the quest is pointed at, the self-event check, and the objective that is
// always fulfilled.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "game/objectives/ActorInStateAndLocation.h"
#include "game/objectives/AppObjectObjective.h"
#include "game/objectives/ExecuteCommands.h"
#include "game/objectives/ObjectiveTimer.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/objectives/ObjectiveTestSupport.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// A self-reporting objective about an object, required or not, with one parameter of its own.
template <bool Required> class ObjBaseProbe : public AppObjectObjective
{
public:
    ObjBaseProbe() : AppObjectObjective(kObjActorNearObject, Required) {}
    bool Check(const Objective& event) override { return AcceptOwnEvent(*this, event); }
    bool SaveParameters(XMLFile& writer) const override { return XML::Write<bool>("own", writer, true); }
};
using ObjBaseRequired = ObjBaseProbe<true>;
using ObjBaseOptional = ObjBaseProbe<false>;

bool ObjBaseConsoleHas(const std::string& text)
{
    for (const WString& record : objecttest::LogCapture::Console())
        if (objecttest::LogCapture::Narrow(record).find(text) != std::string::npos)
            return true;
    return false;
}

class ObjectObjectiveTest : public ObjectivesFixture
{
protected:
    static GameObjectPtr Thing(const char16_t* name, const char16_t* folder, const char16_t* marker = nullptr)
    {
        GameObject* made = GameObject::New(name, folder, false);
        if (marker)
            made->AddVariable<WString>("objectmarker", WString(marker));
        return AddObject(made);
    }
};
} // namespace

// Marker or name within a folder; the marker wins and keeps the name unread; a required
// object needs a name and a folder, an optional one loads with neither.
TEST_F(ObjectObjectiveTest, TheQuestFileNamesTheObjectByMarkerOrName)
{
    const GameObjectPtr gate = Thing(u"gate", u"building", u"north");
    const GameObjectPtr bench = Thing(u"bench", u"building", u"north");
    const GameObjectPtr other = Thing(u"gate", u"building");
    Thing(u"gate", u"plant", u"north");
    struct Row
    {
        const char* what;
        bool required;
        std::string tags;
        const char* console; // the record of a refused load, else null
        const char* marker;
        const char* name;
        std::vector<uint32> watched;
    };
    const Row rows[] = {
        {"both, the marker wins", true,
         "<objectmarker.st>north</objectmarker.st>\n<objectname.st>gate</objectname.st>\n"
         "<objectfolder.st>building</objectfolder.st>\n",
         nullptr, "north", "", {gate->GetId(), bench->GetId()}},
        {"by name", true, "<objectname.st>gate</objectname.st>\n<objectfolder.st>building</objectfolder.st>\n",
         nullptr, "", "gate", {gate->GetId(), other->GetId()}},
        {"nothing, optional", false, "<text.st>plain</text.st>\n", nullptr, "", "", {}},
        {"no name", true, "<objectfolder.st>building</objectfolder.st>\n", "Could not load object name", "", "", {}},
        {"no folder", true, "<objectname.st>gate</objectname.st>\n", "Could not load object folder", "", "", {}},
    };
    for (const Row& row : rows)
    {
        objecttest::LogCapture log;
        std::unique_ptr<AppObjectObjective> objective;
        if (row.required)
            objective = objectivetest::LoadObjective<ObjBaseRequired>(row.tags);
        else
            objective = objectivetest::LoadObjective<ObjBaseOptional>(row.tags);
        if (row.console)
        {
            EXPECT_FALSE(objective) << row.what;
            EXPECT_TRUE(ObjBaseConsoleHas(row.console)) << row.what;
            continue;
        }
        ASSERT_TRUE(objective) << row.what;
        EXPECT_EQ(objectivetest::Narrow(objective->m_sObjectMarker), row.marker) << row.what;
        EXPECT_EQ(objectivetest::Narrow(objective->m_sObjectName), row.name) << row.what;
        std::vector<uint32> watched;
        for (uint32 id : objective->GetWatchedObjects())
            watched.push_back(id);
        std::sort(watched.begin(), watched.end());
        EXPECT_EQ(watched, row.watched) << row.what;
        EXPECT_EQ(objective->GetTargetObject(), row.watched.empty() ? 0u : objective->GetWatchedObjects().front())
            << row.what;
    }
}

// The quest is pointed at the file's name, found or not, else at the first marked object's;
// without either there is nothing to show, though the folder is filled in.
TEST_F(ObjectObjectiveTest, TheTargetsNameIsTheFilesOrTheFirstObjects)
{
    const GameObjectPtr first = Thing(u"fountain", u"building", u"square");
    Thing(u"statue", u"building", u"square");
    struct Row
    {
        std::string tags;
        bool found;
        const char* name;
    };
    const Row rows[] = {
        {"<objectname.st>nosuchthing</objectname.st>\n<objectfolder.st>building</objectfolder.st>\n", true,
         "nosuchthing"},
        {"<objectmarker.st>square</objectmarker.st>\n<objectfolder.st>building</objectfolder.st>\n", true,
         "fountain"},
        {"<objectmarker.st>nowhere</objectmarker.st>\n<objectfolder.st>building</objectfolder.st>\n", false, "-"},
        {"<text.st>plain</text.st>\n", false, "-"},
    };
    for (const Row& row : rows)
    {
        auto objective = objectivetest::LoadObjective<ObjBaseOptional>(row.tags);
        ASSERT_TRUE(objective);
        WString name = u"-";
        WString folder = u"-";
        EXPECT_EQ(objective->GetIcon(name, folder), row.found) << row.tags;
        EXPECT_EQ(objectivetest::Narrow(name), row.name) << row.tags;
        EXPECT_EQ(folder, objective->m_sObjectFolder) << row.tags;
    }
    EXPECT_NE(first->GetId(), 0u);
}

// Saved: the common tags, the marker or the name, the folder even when empty, then the
// class's own.
TEST_F(ObjectObjectiveTest, ASavedObjectiveKeepsItsNames)
{
    auto marked = objectivetest::LoadObjective<ObjBaseOptional>(
        "<fullfilled.b>1</fullfilled.b>\n<objectmarker.st>north</objectmarker.st>\n");
    ASSERT_TRUE(marked);
    const std::string saved = objectivetest::SaveObjective(*marked);
    for (const char* tag : {"<type.st>actornearobject</type.st>", "<fullfilled.b>1</fullfilled.b>",
                            "<objectmarker.st>north</objectmarker.st>", "<objectfolder.st></objectfolder.st>",
                            "<own.b>1</own.b>"})
        EXPECT_NE(saved.find(tag), std::string::npos) << tag << " in " << saved;
    EXPECT_EQ(saved.find("objectname"), std::string::npos) << saved;

    auto named = objectivetest::LoadObjective<ObjBaseRequired>(
        "<objectname.st>gate</objectname.st>\n<objectfolder.st>building</objectfolder.st>\n");
    ASSERT_TRUE(named);
    const std::string saved2 = objectivetest::SaveObjective(*named);
    EXPECT_NE(saved2.find("<objectname.st>gate</objectname.st>"), std::string::npos) << saved2;
    EXPECT_EQ(saved2.find("objectmarker"), std::string::npos) << saved2;
}

// Only the objective itself fulfils it: a second quest's copy of the class changes neither.
TEST_F(ObjectObjectiveTest, OnlyTheObjectiveItselfIsItsOwnEvent)
{
    ObjBaseOptional one;
    ObjBaseOptional two;
    EXPECT_FALSE(one.Check(two));
    EXPECT_FALSE(one.m_bFullfilled);
    EXPECT_FALSE(two.m_bFullfilled);
    EXPECT_TRUE(one.Check(one));
    EXPECT_TRUE(one.m_bFullfilled);
    EXPECT_FALSE(two.m_bFullfilled);
}

// A quest of commands only: fulfilled whatever its file says, deaf to events.
TEST_F(ObjectObjectiveTest, ExecuteCommandsIsAlwaysFulfilled)
{
    Register<ExecuteCommands>(kObjExecuteCommands);
    auto objective = Make("executecommands", "<fullfilled.b>0</fullfilled.b>\n");
    ASSERT_TRUE(objective);
    EXPECT_FALSE(objective->m_bFullfilled);
    EXPECT_TRUE(objective->IsFulfilled());
    EXPECT_FALSE(objective->Check(*objective));
}

// Each objective of a class has a timer handler of its own name: when one goes, the
// others' keep running.
TEST_F(ObjectObjectiveTest, AnObjectiveGoneLeavesTheOthersHandlersRunning)
{
    Register<ActorInStateAndLocation>(kObjActorInStateAndLocation);
    m_objectives.state = "airport";
    auto gone = Make("actorinstateandlocation", "<state.st>airport</state.st>\n");
    auto* kept = Give<ActorInStateAndLocation>("actorinstateandlocation", "<state.st>airport</state.st>\n");
    ASSERT_TRUE(gone && kept);
    const String goneName = static_cast<ActorInStateAndLocation&>(*gone).GetHandlerName();
    EXPECT_NE(goneName, kept->GetHandlerName());
    EXPECT_EQ(goneName.rfind("ActorInStateAndLocation::Update", 0), 0u);
    gone.reset();
    EventData timer;
    timer.type = evtTimer;
    EVENTSYSTEM()->PostEvent(timer);
    EVENTSYSTEM()->Update(EVENTSYSTEM()->GetTime());
    EXPECT_TRUE(kept->m_bFullfilled);
}

// The plain text: the label's text in the objective's folder, placeholders left standing.
TEST_F(ObjectObjectiveTest, ThePlainTextIsTheLabelsTextAsItStands)
{
    ExecuteCommands objective;
    objective.m_sText = u"one";
    EXPECT_EQ(objectivetest::Narrow(AppObjectObjective::GetPlainText(objective)), "Reach <value>");
}
