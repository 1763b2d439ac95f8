#pragma once
// The base of every state that shows a 3D location. Entering loads the location file and
// places the user's objects (or saves them when the location stayed), starts the
// location's quests and hands over to OnEntered; leaving runs OnLeaving, autosaves when
// the location changes, closes the game windows and drops the objects bound to the
// location. Derived states add their windows and set-up through the two hooks.
#include "base/application/ApplicationState.h"

class LocationState : public ApplicationState
{
public:
    LocationState(const String& name, const WString& location);

    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
    // A name with ".loc" in it is the file; its lower-case title is the location. Any other
    // name is the location, its file the name with ".loc". Empty keeps the old file.
    void SetLocation(const WString& location) override;
    // The quest to start at the next enter; consumed by it.
    virtual void SetEntryName(const WString& entry) { m_sEntryName = entry; }
    virtual void OnEntered(const String& /*previous*/, bool /*locationChanged*/) {}
    virtual void OnLeaving(const String& /*next*/) {}

    const WString& GetLocationName() const { return m_sLocationName; }
    const WString& GetLocationFilePath() const { return m_sLocationFilePath; }
    const WString& GetEntryName() const { return m_sEntryName; }

    // False only when both names are registered location states, two different ones, with
    // the same location.
    static bool LocationChanged(const String& a, const String& b);

protected:
    WString m_sLocationName;
    WString m_sLocationFilePath;
    WString m_sEntryName;
};
