#pragma once
// One task given to the player: objectives that must be reached (all of them or any one),
// commands run when it starts, is fulfilled or is aborted, a time limit, the texts and icons
// the windows show, and the location it belongs to. Quest files (".qst") fill it through
// Load; a save game keeps the shorter form Save writes and makes the quest again from its
// file. Running quests are the quest system's business.
#include <memory>

#include "base/utils/Types.h"

class Command;
class Objective;
class XMLFile;

class Quest
{
public:
    enum Type : int32
    {
        kDefault = 1,
        kTutorial = 10,
        kNotice = 11,
        kMessage = 12,
        kPrimary = 13,
        kSecondary = 14,
        kOptional = 15,
        kMission = 16,
    };

    explicit Quest(const WString& name = WString(), uint32 id = 0);
    ~Quest();
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    // Reads the current tag (a quest file's "quest"). Header only stops before the objective
    // and command lists. A failed load leaves what was read so far.
    bool Load(XMLFile& file, bool headerOnly);
    // The saved form, written into the current tag. False when a required value cannot be
    // written.
    bool Save(XMLFile& file) const;

    // Asks every objective and keeps what each answered; the progress-changed flag tells
    // whether any answer differs from the last.
    bool IsFulfilled();
    // Every command runs even after one failed; true when all succeeded.
    bool RunPreCommands(bool onlyOnLoad);
    bool RunPostCommands();
    bool RunAbortCommands();
    // Deletes every objective and command; while commands of the quest run, once they have
    // returned, and no further command runs.
    void Clear();

    WString GetText() const;
    WString GetNewsText() const { return m_sNewsText; }
    // The quest's own icon when both parts are set, else the first objective's that has one.
    bool GetIcon(WString& name, WString& folder) const;
    String GetRewardName() const { return m_sRewardName; }
    String GetRewardFolder() const { return m_sRewardFolder; }
    void SetRewardName(const String& name) { m_sRewardName = name; }
    void SetRewardFolder(const String& folder) { m_sRewardFolder = folder; }

    // Time to live in whole seconds of game time (-1: none), as files and saves hold it.
    // The ticks keep the whole int32: 1400 s are 70,000 ticks.
    int32 GetTimeToLiveSeconds() const;
    void SetTimeToLiveSeconds(int32 seconds);

    WString m_sName;
    WString m_sFolder;
    uint32 m_uId = 0;
    bool m_bProgressChanged = false;
    int32 m_iType = kDefault;
    // True: every objective must be reached; false: any one.
    bool m_bObjectiveConjunction = true;
    String m_sLocation;
    int32 m_iQuestLevel = -1;
    WString m_sIconName;
    WString m_sIconFolder;
    WString m_sFulfilledIndication = u"questcompleted";
    // A text key of the language section "quest".
    String m_sText;
    WString m_sNewsText;
    bool m_bVisible = true;
    bool m_bPreCommandsRun = false;
    String m_sRewardName;
    String m_sRewardFolder;
    bool m_bHideContinueButton = false;
    bool m_bHideCloseButton = false;
    // Timer ticks; -1: none.
    int32 m_iTimeToLive = -1;
    // AI time counts; -1: none.
    int64 m_iAITimeToLive = -1;
    // The AI time at which the owner took the quest; -1 until then.
    int64 m_iCreationTime = -1;
    STDvector<std::unique_ptr<Command>> m_PreCommands;
    STDvector<std::unique_ptr<Command>> m_PostCommands;
    STDvector<std::unique_ptr<Command>> m_AbortCommands;
    STDvector<std::unique_ptr<Objective>> m_Objectives;
    // The fulfilment each objective gave at the last evaluation.
    STDvector<bool> m_ObjectiveStates;
    // The user profile that holds the quest.
    WString m_sOwner;
    int32 m_iPlayerNumber = 0;

private:
    bool RunCommands(const STDvector<std::unique_ptr<Command>>& commands, bool onlyOnLoad);

    // A command may end its own quest (a mission's end releases the user, whose avatar takes
    // its quests along): the commands are not deleted under it.
    int32 m_iCommandRuns = 0;
    bool m_bClearPending = false;
};

using QuestPtr = std::shared_ptr<Quest>;
