#pragma once
// The base of the objectives about one game object or a group of like objects: the quest
// file names them by OBJECTMARKER ("objectmarker") or by name ("objectname"), within a
// folder ("objectfolder"). It finds the watched objects, points the quest at the first one
// and reads and writes the three names; the classes add their own parameters and checks.
#include "base/QuestSystem/Objective.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class AppObjectObjective : public Objective
{
public:
    // With objectRequired a load fails unless the file names the object and its folder.
    AppObjectObjective(int32 type, bool objectRequired);
    ~AppObjectObjective() override;

    // The first watched object, 0 for none.
    uint32 GetTargetObject() const override;
    // The object's name (the file's, else the first watched object's) and the folder; false
    // when neither is known.
    bool GetIcon(WString& name, WString& folder) const override;
    // The common tags, the marker (which keeps the name unread), the name, the folder, then
    // the class's parameters.
    bool Load(XMLFile* reader) override;
    // "type", "fullfilled", the marker and the name when set, the folder always, then the
    // class's parameters.
    bool Save(XMLFile* writer) const override;

    // The ids of the objects with the marker in the folder (in every folder for none), else
    // of the folder's objects of the name, in the object manager's order.
    STDvector<uint32> GetWatchedObjects() const;

    // The first object, by ascending id, of the folder (of every folder for none) with the
    // marker; null for none.
    static GameObjectPtr FindFirstMarked(const WString& folder, const WString& marker);
    // Whether an event of the class comes from the watched object: the marker alone, else the
    // name alone, within the folder when one is given. With both set nothing matches.
    bool IsEventOfWatched(const AppObjectObjective& event) const;

    // Whether the event names the objective's object name and folder, as the item events do.
    bool IsEventOfItem(const AppObjectObjective& event) const
    {
        return event.m_sObjectName == m_sObjectName && event.m_sObjectFolder == m_sObjectFolder;
    }
    // An event of the class (null for any other) naming the same item sets the flag.
    bool LatchItemEvent(const AppObjectObjective* event)
    {
        if (!event || !IsEventOfItem(*event))
            return false;
        m_bFullfilled = true;
        return true;
    }
    // The textual form (or the plural one) of the entry of the name in the language folder.
    static WString GetEntryText(const WString& folder, const WString& name, bool plural);

    // The optional "interactormarker", "interactorname" and "interactorfolder" of an
    // objective about a second object, and their writing, each only when set.
    static void LoadInteractor(XMLFile& reader, WString& marker, WString& name, WString& folder);
    static bool SaveInteractor(XMLFile& writer, const char16_t* source, const WString& marker, const WString& name,
                               const WString& folder);

    // The text of the objective's label in its text folder as it stands.
    static WString GetPlainText(const Objective& objective);
    // Writes the console record of a failed load or save; false, for the caller's return.
    static bool Fail(const char16_t* source, int32 line, const char16_t* text);

    WString m_sObjectMarker;
    WString m_sObjectName;
    WString m_sObjectFolder;

private:
    bool m_bObjectRequired;
};
