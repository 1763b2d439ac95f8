#pragma once
// A quest as the engine holds it, and its objectives: the fields the user manager and the
// windows read. Loading a quest from its file fills these; until quest files load, the
// engine's loader is installed by whoever makes quests.
#include <memory>

#include "base/QuestSystem/Objective.h"
#include "base/utils/Types.h"

class XMLFile;

class Quest
{
public:
    Quest() = default;
    ~Quest();
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    enum Type : int32
    {
        kTutorial = 10,
        kNotice = 11,
        kMessage = 12,
        kMission = 16,
    };

    // The saved form, written into the current tag: what a save game needs to make the
    // quest again from its file and give back its time, location and reached objectives.
    // False when a required value cannot be written.
    bool Save(XMLFile& file) const;
    // Time to live in seconds of game time as saved (-1: none); set truncates to the timer's
    // 16-bit tick count.
    int32 GetTimeToLiveSeconds() const;
    void SetTimeToLiveSeconds(int32 seconds);

    uint32 m_uId = 0;
    WString m_sName;
    WString m_sFolder;
    int32 m_iType = 0;
    int32 m_iPlayerNumber = 0;
    String m_sLocation;
    bool m_bPreCommandsRun = false;
    bool m_bHideButton1 = false;
    bool m_bHideButton2 = false;
    // The AI time at which the quest was given to the user (its creation time).
    int64 m_iGivenTime = 0;
    // Timer ticks; -1: none.
    int32 m_iTimeToLive = -1;
    // True: every objective must be reached; false: any one.
    bool m_bObjectiveConjunction = true;
    // The user whose profile holds the quest.
    WString m_sOwner;
    // Owned. A mission's first objective is its mission objective.
    STDvector<Objective*> m_Objectives;
};

using QuestPtr = std::shared_ptr<Quest>;
