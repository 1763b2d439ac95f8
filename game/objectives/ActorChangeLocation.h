#pragma once
// The player changes location, from "sourcelocation" to "targetlocation" (either empty for
// any). The game sends one as the event after every change of state, with the places of the
// new and the old state. Already fulfilled at its start when the player stands in the
// target and no source is asked for.
#include "base/QuestSystem/Objective.h"
#include "base/utils/Types.h"

class ActorChangeLocation : public Objective
{
public:
    explicit ActorChangeLocation(const WString& targetLocation = WString(), const WString& sourceLocation = WString());
    ~ActorChangeLocation() override;

    // The portal leading to the target; 0 while the player is not yet at the source.
    uint32 GetTargetObject() const override;
    bool Check(const Objective& event) override;
    // The check at the start: no handler is registered.
    void OnCreated(XMLFile& reader) override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    WString m_sTargetLocation;
    WString m_sSourceLocation;
};
