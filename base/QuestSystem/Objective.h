#pragma once
// The base of every objective class: a condition a quest waits for, loaded from its tag in
// a quest file and saved into a save game. An objective is also the event: a sender builds
// a temporary objective of the matching class and hands it to the quest system, which
// passes it to Check of every running objective filed under the same type code. The
// classes themselves and their creators belong to the game.
#include <map>

#include "base/utils/Callback.h"
#include "base/utils/Types.h"

class XMLFile;
class Objective;

// Made by Objective::CreateCheckCallback: calls Check of the objective that made it.
using ObjectiveCheckCallback = Callback1Param<bool, const Objective&>;

class Objective
{
public:
    explicit Objective(int32 type);
    virtual ~Objective();
    Objective(const Objective&) = delete;
    Objective& operator=(const Objective&) = delete;

    // The code the quest system files and dispatches under.
    int32 GetType() const { return m_iType; }
    // The code the objective is saved under: the type code unless a class derived from the
    // day or month change puts its own here.
    int32 GetSubType() const { return m_iSubType; }

    virtual bool IsFulfilled();
    // The stored fulfilment, whatever IsFulfilled computes.
    virtual bool GetFulfilled() const;
    virtual WString GetProgressText() const;
    // The fraction done; the count reached and wanted go into current and target.
    virtual float GetProgress(int64& current, int64& target) const;
    virtual float GetProgressValue() const;
    // The first object watched, 0 for none.
    virtual uint32 GetTargetObject() const;
    virtual bool GetIcon(WString& icon, WString& iconFolder) const;
    virtual void ShowTarget();
    // A new callback calling Check of this objective; the caller owns it (FreeCallback).
    virtual ObjectiveCheckCallback* CreateCheckCallback();
    // Compares the event with what the objective waits for and records the result.
    virtual bool Check(const Objective& event) = 0;
    // "fullfilled" and "text" (both optional), then LoadParameters; false without a reader.
    virtual bool Load(XMLFile* reader);
    // "type" and "fullfilled", then SaveParameters; false without a writer. The text and
    // the location stay unsaved: a quest is made again from its file.
    virtual bool Save(XMLFile* writer) const;
    virtual WString GetText() const;
    // After a successful load; classes register their event handlers here.
    virtual void OnCreated(XMLFile& reader);
    virtual bool LoadParameters(XMLFile& reader);
    virtual bool SaveParameters(XMLFile& writer) const;

    void SetLocation(const String& location) { m_sLocation = location; }
    const String& GetLocation() const { return m_sLocation; }
    // The name kept for key, made the first time as key followed by a process-wide counter,
    // so that many objectives of one class register their handlers under names of their own.
    String GetUniqueName(const String& key);

    bool m_bFullfilled = false;
    // The text key, looked up in the language section m_sTextFolder.
    WString m_sText;
    WString m_sTextFolder;

protected:
    void SetSubType(int32 code) { m_iSubType = code; }
    // The common tags of Load and Save without the class's parameters, for classes that
    // put tags of their own between the two.
    bool LoadCommon(XMLFile* reader);
    bool SaveCommon(XMLFile* writer) const;

private:
    int32 m_iType;
    int32 m_iSubType;
    String m_sLocation;
    std::map<String, String> m_UniqueNames;
};
