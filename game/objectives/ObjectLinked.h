#pragma once
// The watched object is linked ("linkstate", the default) or not: to anything, or with an
// interactor named by "interactormarker" or "interactorname" in "interactorfolder", to that
// one as its first link. Its timer handler reports it; with "once" (the default) it stays
// fulfilled, without it follows the links.
#include "game/objectives/AppObjectObjective.h"
#include "game/objectives/ObjectiveTimer.h"

class ObjectLinked : public AppObjectObjective
{
public:
    ObjectLinked();
    ~ObjectLinked() override;

    bool IsFulfilled() override;
    bool Check(const Objective& event) override;
    void OnCreated(XMLFile& reader) override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    // The timer's handler; always false, so the next handler runs.
    bool OnUpdate(const EventData& data);
    // Whether the link is as asked now.
    bool Evaluate() const;

    WString m_sInteractorName;
    WString m_sInteractorFolder;
    WString m_sInteractorMarker;
    bool m_bOnce = true;
    bool m_bLinkState = true;
    uint16 m_uNumUpdateTicks = 1;

private:
    ObjectiveTimer m_Timer;
};
