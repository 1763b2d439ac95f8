#pragma once
// A quest as the engine holds it, and its objectives: the fields the user manager and the
// windows read. Loading a quest from its file fills these; until quest files load, the
// engine's loader is installed by whoever makes quests.
#include <memory>

#include "base/utils/Types.h"

class Objective
{
public:
    // 0 to 1, how far the objective is reached.
    float GetProgressFraction() const { return m_fProgress; }

    float m_fProgress = 0.0f;
};

class Quest
{
public:
    enum Type : int32
    {
        kTutorial = 10,
        kNotice = 11,
        kMessage = 12,
        kMission = 16,
    };

    uint32 m_uId = 0;
    WString m_sName;
    WString m_sFolder;
    int32 m_iType = 0;
    int32 m_iPlayerNumber = 0;
    String m_sLocation;
    bool m_bPreCommandsRun = false;
    bool m_bHideButton1 = false;
    bool m_bHideButton2 = false;
    // The AI time at which the quest was given to the user.
    int64 m_iGivenTime = 0;
    // A mission's first objective is its mission objective.
    STDvector<Objective> m_Objectives;
};

using QuestPtr = std::shared_ptr<Quest>;
