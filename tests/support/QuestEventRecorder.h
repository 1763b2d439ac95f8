#pragma once
// What a test sees of the objective events the game sends: a running quest, made from a
// quest file of the test's own, whose objectives (one per code asked for) hand every event of
// their code to the test's listener. It starts the quest system afresh on its own quest
// folder, with its own creators registered for those codes.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/QuestSystem/QuestFactory.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace testsupport
{
class QuestEventRecorder
{
public:
    using Listener = void (*)(const Objective& event);

    QuestEventRecorder(std::initializer_list<int32> codes, Listener listener)
    {
        ListenerSlot() = listener;
        std::string entries;
        int index = 0;
        for (int32 code : codes)
        {
            QuestFactory::RegisterObjective(code, &Create);
            const std::string tag = "obj" + std::to_string(index++);
            entries += "<" + tag + ">\n<type.st>" + StdText(GetObjectiveName(code)) + "</type.st>\n</" + tag + ">\n";
        }
        const std::string root = MakeTempFolder("quest_events");
        std::filesystem::create_directories(root + "/quest");
        WriteFile(root + "/quest/events.qst", "<quest>\n<objectivelist>\n<count.ul>" + std::to_string(index) +
                                                  "</count.ul>\n" + entries + "</objectivelist>\n</quest>\n");
        QUESTSYSTEM()->Initialize(ToWString16(win32::FromFileSystemPath(root)));
        m_uQuest = QUESTSYSTEM()->CreateQuest(WString(), u"events", u"recorder", false);
    }
    ~QuestEventRecorder()
    {
        if (QuestSystem::Exists())
            QUESTSYSTEM()->RemoveQuest(m_uQuest);
        ListenerSlot() = nullptr;
    }
    QuestEventRecorder(const QuestEventRecorder&) = delete;
    QuestEventRecorder& operator=(const QuestEventRecorder&) = delete;

    // 0 when the quest could not be made.
    uint32 GetQuestId() const { return m_uQuest; }

private:
    class Recording : public Objective
    {
    public:
        explicit Recording(int32 code) : Objective(code) {}
        bool Check(const Objective& event) override
        {
            if (ListenerSlot())
                ListenerSlot()(event);
            return false;
        }
    };

    static Objective* Create(XMLFile& reader)
    {
        String type;
        reader.Read("type", &type);
        Objective* objective = new Recording(GetObjectiveCode(type));
        if (!objective->Load(&reader))
        {
            delete objective;
            return nullptr;
        }
        return objective;
    }
    static Listener& ListenerSlot()
    {
        static Listener s_listener = nullptr;
        return s_listener;
    }
    static std::string StdText(const String& text) { return std::string(text.begin(), text.end()); }

    uint32 m_uQuest = 0;
};
} // namespace testsupport
