#pragma once
// The quest engine's host for tests: quests load through the function a test sets, and none
// load without one. Shared() installs the program's one double.
#include "base/QuestSystem/QuestSystemHost.h"

class QuestSystemHostDouble : public QuestSystemHost
{
public:
    QuestPtr (*loader)(const WString& folder, const WString& name, const WString& userName,
                       bool runPreCommands) = nullptr;

    static QuestSystemHostDouble& Shared()
    {
        static QuestSystemHostDouble s_double;
        Install(&s_double);
        return s_double;
    }

    QuestPtr LoadQuest(const WString& folder, const WString& name, const WString& userName,
                       bool runPreCommands) override
    {
        return loader ? loader(folder, name, userName, runPreCommands) : nullptr;
    }
};
