#pragma once
// The base of the objectives that judge one airline (its money, value, image, routes,
// passengers, staff, airplanes and flights): the player number watched and the airline's
// name, a periodic check on the event system's timer, the progress text and fraction the
// quest list and the standings read, and the game result. The first airline whose objective
// reports itself fulfilled is the winner, and the local player hears "gamewon" or "gamelost";
// a fulfilled objective sends the player to the meeting room, where none counts as fulfilled.
#include "base/QuestSystem/Objective.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

struct EventData;

class VelmoraObjective : public Objective
{
public:
    // handlerKey names the class's periodic check ("<Class>::OnUpdateEvent"); null for a
    // class that waits for events only.
    VelmoraObjective(int32 type, const char* handlerKey);
    ~VelmoraObjective() override;

    // False in the state "meeting"; otherwise the flag, and a fulfilled objective with the
    // meeting-room switch set sends the player there.
    bool IsFulfilled() override;
    WString GetProgressText() const override;
    float GetProgressValue() const override;
    // The objective's own event: fulfilled, and the first such airline is the winner.
    bool Check(const Objective& event) override;
    // "updateticks" (optional, 1) and "playernumber" (required, with an avatar).
    bool LoadParameters(XMLFile& reader) override;
    // The parameters stay unsaved: a quest is made again from its file.
    bool SaveParameters(XMLFile& writer) const override;
    // Registers the periodic check, for the classes that have one.
    void OnCreated(XMLFile& reader) override;

    // The timer's handler: the class's check; always false, so the next handler runs.
    bool OnUpdateEvent(const EventData& data);
    // The handler's name while it is registered, else empty.
    const String& GetHandlerName() const { return m_sHandlerName; }

    int32 GetPlayerNumber() const { return m_iPlayerNumber; }
    const WString& GetAirlineName() const { return m_sAirlineName; }
    uint16 GetUpdateTicks() const { return m_uUpdateTicks; }
    bool GetMeetingRoomSwitch() const { return m_bMeetingRoom; }

protected:
    static constexpr int64 kMillion = 1000000;
    static constexpr int64 kBillion = 1000000000;

    // One periodic check of the class.
    virtual void Update() {}
    // Sends the objective as its own event through the quest system.
    void SendSelf();
    // A fraction in whole percent, cut down; the target's rounded to the nearest.
    static float Percent(float fraction);
    static float RoundedPercent(float fraction);
    // Writes the console record of a missing parameter; false, for the caller's return.
    static bool ParameterMissing(const char16_t* source, int32 line, const char16_t* text);

    // The progress text: a " / " b, numbers with at most four significant digits.
    void WriteProgressText(int64 a, int64 b);
    void WriteProgressText(float a, float b, bool percent);
    void WriteProgressText(const WString& a, const WString& b);
    // The same with the text of "million" or "billion" (folder "global", left selected).
    void WriteProgressText(const WString& a, const WString& b, bool million, bool billion);
    void WriteProgressText(const WString& a);
    // Money against a target: from a billion (a million) on both in whole billions
    // (millions) with the unit's label, else both in full, digits grouped.
    void WriteMoneyProgressText(int64 current, int64 target);
    // The objects flagged with key (STAFF, AIRPLANE) whose PLAYERNUMBER is the airline's.
    STDvector<GameObjectPtr> GetOwnObjects(HashKey key) const;
    // "startport" and "targetport", both required; a missing one writes its record.
    static bool ReadPorts(XMLFile& reader, String& start, String& target, const char16_t* startMissing,
                          const char16_t* targetMissing);
    // The label in the objective's text folder with the airports' names (folder "port"),
    // and for the load and image objectives the target in percent.
    WString GetRouteText(const String& start, const String& target) const;
    WString GetRouteText(const String& start, const String& target, float targetPercent) const;
    // The objective's label in the folder "quest", plain or with one value put in.
    WString GetQuestText() const;
    WString GetQuestText(const WString& value) const;

    WString m_sProgressText;
    float m_fProgress = 0.0f;
    bool m_bMeetingRoom = true;

private:
    // The news "label" from reporter, about the airline and its avatar, with a camera jump.
    static void PostObjectiveResultMessage(const WString& reporter, const WString& airlineName, const WString& label,
                                           uint32 objectId);

    uint16 m_uUpdateTicks = 1;
    WString m_sAirlineName;
    int32 m_iPlayerNumber = 0;
    const char* m_pHandlerKey;
    String m_sHandlerName;
};
