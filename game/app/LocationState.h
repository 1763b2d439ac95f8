#pragma once
// The base of the states that show a location: the location's name, the file it is loaded
// from and a quest to start on the next entry. The derived states say what entering and
// leaving do; the two hooks let them add to the common sequence.
#include "base/application/ApplicationState.h"

class LocationState : public ApplicationState
{
public:
    explicit LocationState(const String& name);

    // A name with ".loc" is the file itself and the location its lower-case title; any
    // other name gets ".loc" for the file. An empty name keeps the old file.
    void SetLocation(const WString& location) override;
    virtual void SetEntryName(const WString& entry) { m_sEntryName = entry; }
    virtual void OnEntered(const String& /*previous*/, bool /*changed*/) {}
    virtual void OnLeaving(const String& /*next*/) {}

    const String& GetName() const { return m_sName; }
    const WString& GetLocationName() const { return m_sLocationName; }
    const WString& GetLocationPath() const { return m_sLocationPath; }
    const WString& GetEntryName() const { return m_sEntryName; }

protected:
    String m_sName;
    WString m_sLocationName;
    WString m_sLocationPath;
    WString m_sEntryName;
};
