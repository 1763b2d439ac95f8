#pragma once
// What the quest and quest system tests share: an objective and a command of their own
// registered with the factory, a host that records the hooks, quest files written into a
// fresh quest folder, and the records of the logs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/QuestSystem/Command.h"
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/QuestSystem/QuestFactory.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/QuestSystem/QuestSystemHost.h"
#include "base/ai/AITime.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/EventData.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace questtest
{
// Codes of the test's own classes: names from the tables, classes of the test.
constexpr int32 kTestObjective = 443; // "test"
constexpr int32 kTestCommand = 102;   // "systemgivequest"

inline std::string Std(const String& text)
{
    return std::string(text.begin(), text.end());
}

inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

// Fulfilled as the last event of its code said. "action" makes its check give ("give:<name>")
// or remove ("remove:<id>") a quest, as a follow-up quest does.
class TestObjective : public Objective
{
public:
    TestObjective() : Objective(kTestObjective) {}
    explicit TestObjective(bool fulfilled) : Objective(kTestObjective) { m_bFullfilled = fulfilled; }

    bool Check(const Objective& event) override
    {
        m_bFullfilled = event.GetFulfilled();
        Journal().push_back("check " + Std(m_sMark));
        if (m_sAction.rfind("give:", 0) == 0)
            QUESTSYSTEM()->CreateQuest(WString(), ToWide(m_sAction.substr(5)), u"tester", true);
        else if (m_sAction.rfind("remove:", 0) == 0)
            QUESTSYSTEM()->RemoveQuest(static_cast<uint32>(std::stoul(std::string(m_sAction.substr(7)))));
        return m_bFullfilled;
    }
    bool LoadParameters(XMLFile& reader) override
    {
        reader.Read("mark", &m_sMark, true);
        reader.Read("action", &m_sAction, true);
        return true;
    }
    bool SaveParameters(XMLFile& writer) const override { return XML::Write<String>("mark", writer, m_sMark); }

    String m_sMark;
    String m_sAction;
};

// Writes "<mark>" into the journal; "give" names a quest it makes for "tester", "remove" the
// id of a quest it removes (as a mission's end takes the user's quests along).
class TestCommand : public Command
{
public:
    TestCommand() : Command(kTestCommand) {}
    bool Execute() override
    {
        Journal().push_back("run " + Std(m_sMark));
        if (!m_sGive.empty())
            QUESTSYSTEM()->CreateQuest(WString(), ToWide(m_sGive), u"tester", true);
        if (m_uRemove != 0)
            QUESTSYSTEM()->RemoveQuest(m_uRemove);
        return m_sMark != "fail";
    }
    bool LoadParameters(XMLFile& reader) override
    {
        reader.Read("mark", &m_sMark, true);
        reader.Read("give", &m_sGive, true);
        reader.Read("remove", &m_uRemove, true);
        return m_sMark != "unloadable";
    }
    bool SaveParameters(XMLFile& writer) const override { return XML::Write<String>("mark", writer, m_sMark); }

    String m_sMark;
    String m_sGive;
    uint32 m_uRemove = 0;
};

// Records the hooks; fulfilled quests complete and expired ones abort unless told otherwise.
class RecordingQuestHost : public QuestSystemHost
{
public:
    bool OnQuestFulfilled(const QuestPtr& quest) override
    {
        Journal().push_back("fulfilled " + Std(ToNarrow(quest->m_sName)));
        return complete;
    }
    void OnQuestProgress(const QuestPtr& quest) override { Journal().push_back("progress " + Std(ToNarrow(quest->m_sName))); }
    bool OnQuestAbort(const QuestPtr& quest) override
    {
        Journal().push_back("abort " + Std(ToNarrow(quest->m_sName)));
        return abort;
    }
    void OnQuestAdded(const QuestPtr& quest) override { Journal().push_back("added " + Std(ToNarrow(quest->m_sName))); }

    bool complete = true;
    bool abort = true;
};

inline WString Sys(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

// A wide string value as the files hold it: UTF-16LE in hex.
inline std::string Hex(const std::string& text)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += "00";
    }
    return out;
}

// One objective or command entry: its tag and its inner text.
inline std::string Entry(const std::string& tag, const std::string& type, const std::string& inner = "")
{
    return "<" + tag + ">\n<type.st>" + type + "</type.st>\n" + inner + "</" + tag + ">\n";
}

inline std::string List(const std::string& tag, std::size_t count, const std::string& entries)
{
    return "<" + tag + ">\n<count.ul>" + std::to_string(count) + "</count.ul>\n" + entries + "</" + tag + ">\n";
}

// A quest file with the header values given and objectives of the test class, each
// entry's inner text as given.
inline std::string QuestText(const std::string& header, const std::vector<std::string>& objectives = {},
                             const std::vector<std::string>& pre = {}, const std::vector<std::string>& post = {},
                             const std::vector<std::string>& abort = {})
{
    std::string text = "<quest>\n" + header;
    std::string entries;
    for (std::size_t i = 0; i < objectives.size(); ++i)
        entries += Entry("obj" + std::to_string(i), "test", objectives[i]);
    text += List("objectivelist", objectives.size(), entries);
    const auto commands = [&](const char* list, const char* prefix, const std::vector<std::string>& inner) {
        std::string all;
        for (std::size_t i = 0; i < inner.size(); ++i)
            all += Entry(prefix + std::to_string(i), "systemgivequest", inner[i]);
        if (!inner.empty())
            text += List(list, inner.size(), all);
    };
    commands("precommandlist", "pre", pre);
    commands("postcommandlist", "post", post);
    commands("abortcommandlist", "abort", abort);
    return text + "</quest>\n";
}

inline std::string Mark(const std::string& mark)
{
    return "<mark.st>" + mark + "</mark.st>\n";
}

// A fresh init folder with its quest folder, the test classes registered, the host
// installed and the logs captured.
class QuestFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        Journal().clear();
        m_root = testsupport::MakeTempFolder("questinit");
        std::filesystem::create_directories(m_root + "/quest");
        QuestFactory::RegisterObjective(kTestObjective, &QuestFactory::MakeObjective<TestObjective>);
        QuestFactory::RegisterCommand(kTestCommand, &QuestFactory::MakeCommand<TestCommand>);
        QuestSystemHost::Install(&m_host);
        m_bConsoleLog = ERROR()->m_bConsoleLog;
        m_bDebugLog = ERROR()->m_bDebugLog;
        ERROR()->SetConsoleLog(true);
        ERROR()->SetDebugLog(true);
        Records().clear();
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddRecord));
        ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddRecord));
    }
    void TearDown() override
    {
        ERROR()->SetConsoleListener(nullptr);
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetConsoleLog(m_bConsoleLog);
        ERROR()->SetDebugLog(m_bDebugLog);
        QuestSystemHost::Remove(&m_host);
        QuestFactory::ClearCreators();
        testsupport::TearDownSingletons();
    }

    // Writes quest/<path>.qst below the init folder.
    void WriteQuest(const std::string& path, const std::string& text)
    {
        const std::filesystem::path file = std::filesystem::path(m_root) / "quest" / (path + ".qst");
        std::filesystem::create_directories(file.parent_path());
        testsupport::WriteFile(file.string(), text);
    }
    // The quest system on the init folder.
    QuestSystem* Start()
    {
        QUESTSYSTEM()->Initialize(Sys(m_root));
        return QUESTSYSTEM();
    }
    static uint32 Create(const char16_t* name, const WString& owner = u"tester", bool pre = true)
    {
        return QUESTSYSTEM()->CreateQuest(WString(), name, owner, pre);
    }
    static void Update(int32 times = 1)
    {
        for (int32 i = 0; i < times; ++i)
            QUESTSYSTEM()->Update(EventData());
    }
    static bool Logged(const std::string& part)
    {
        const WString wanted = ToWide(part);
        for (const WString& record : Records())
            if (record.find(wanted) != WString::npos)
                return true;
        return false;
    }
    static std::vector<std::string> TakeJournal()
    {
        std::vector<std::string> journal;
        journal.swap(Journal());
        return journal;
    }

    static std::vector<WString>& Records()
    {
        static std::vector<WString> records;
        return records;
    }
    static void AddRecord(const WString& text) { Records().push_back(text); }

    std::string m_root;
    RecordingQuestHost m_host;
    bool m_bConsoleLog = true;
    bool m_bDebugLog = true;
};
} // namespace questtest
