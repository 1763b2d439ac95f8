#pragma once
// The objective tests' tools: a host that writes down what the objectives ask of the game,
// an objective loaded from the tags of its quest-file entry, and its saved form as text.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/QuestSystem/Objective.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/ObjectivesHost.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace objectivetest
{
struct RecordingObjectivesHost : ObjectivesHost
{
    std::vector<std::string> calls;
    int refreshes = 0;
    bool loadScreenShown = false;
    std::map<int32, GameObjectPtr> avatars;

    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        const auto found = avatars.find(player);
        return found == avatars.end() ? GameObjectPtr() : found->second;
    }
    int32 GetCurrentUserPlayerNumber() override { return 0; }

    void RefreshQuestList() override { ++refreshes; }
    bool IsLoadScreenShown() override { return loadScreenShown; }
    void ShowLoadScreen(const WString& label, const WString& folder, int64 from, int64 to) override
    {
        loadScreenShown = true;
        calls.push_back("load screen " + std::string(ToNarrow(folder)) + "/" + std::string(ToNarrow(label)) + " " +
                        std::to_string(from) + ".." + std::to_string(to));
    }
};

// The clock at 0 and normal speed, 100 ticks a game minute, a seeded generator and the
// recording host installed.
class ObjectiveTest : public testing::Test
{
protected:
    RecordingObjectivesHost m_host;

    void SetUp() override
    {
        AITIME()->SetCount(0);
        AITIME()->SetTimeSpeed(1);
        CALENDARLOGIC()->SetTicksPerMinute(100);
        MTRAND()->Seed(4711);
        ObjectivesHost::Install(&m_host);
    }
    void TearDown() override
    {
        ObjectivesHost::Remove(&m_host);
        AITIME()->SetCount(0);
        AITIME()->SetTimeSpeed(1);
    }
};

inline WString SystemPath(const std::string& fsPath)
{
    const std::u16string path = win32::FromFileSystemPath(fsPath);
    return WString(path.begin(), path.end());
}

// The objective loaded as the quest engine's creator would, from "<objective>tags</objective>";
// null when its load fails.
template <class T> std::unique_ptr<T> LoadObjective(const std::string& tags)
{
    static int s_files = 0;
    const std::string path = testsupport::MakeTempFolder("objective" + std::to_string(++s_files)) + "/objective.xml";
    testsupport::WriteFile(path, "<objective>\n" + tags + "</objective>\n");
    XMLFile file;
    EXPECT_TRUE(file.Open(SystemPath(path), XMLFile::MODE_READ));
    EXPECT_TRUE(file.EnterTag("objective"));
    auto objective = std::make_unique<T>();
    if (!objective->Load(&file))
        objective.reset();
    file.Close();
    return objective;
}

// The objective's saved tags, as the file holds them inside "<objective>".
inline std::string SaveObjective(const Objective& objective)
{
    static int s_files = 0;
    const std::string path = testsupport::MakeTempFolder("saved" + std::to_string(++s_files)) + "/saved.xml";
    XMLFile file;
    EXPECT_TRUE(file.Open(SystemPath(path), XMLFile::MODE_WRITE));
    EXPECT_TRUE(file.EnterTag("objective"));
    EXPECT_TRUE(objective.Save(&file));
    file.LeaveTag();
    EXPECT_TRUE(file.Close());
    return testsupport::ReadFile(path);
}

inline std::string Narrow(const WString& text)
{
    return std::string(ToNarrow(text));
}
} // namespace objectivetest
