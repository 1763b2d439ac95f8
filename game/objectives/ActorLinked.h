#pragma once
// The first "objectnumber" watched objects (all of them for 0) are linked to the player's
// avatar: the avatar is the first of each one's LINKEDOBJECTS. Its timer handler reports it;
// with "once" (the default) it stays fulfilled, without it follows the links.
#include "game/objectives/AppObjectObjective.h"
#include "game/objectives/ObjectiveTimer.h"

class ActorLinked : public AppObjectObjective
{
public:
    ActorLinked();
    ~ActorLinked() override;

    bool IsFulfilled() override;
    bool Check(const Objective& event) override;
    void OnCreated(XMLFile& reader) override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    // The timer's handler; always false, so the next handler runs.
    bool OnUpdate(const EventData& data);
    // Whether the objects asked for are linked to the avatar now.
    bool AreLinked() const;

    uint32 m_ulNumObjects = 0;
    // Kept with the objective; the check does not ask it.
    bool m_bLinkState = true;
    bool m_bOnce = true;
    uint16 m_uNumUpdateTicks = 1;

private:
    ObjectiveTimer m_Timer;
};
