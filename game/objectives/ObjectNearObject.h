#pragma once
// An active interactor (by "interactormarker", else "interactorname", in "interactorfolder")
// comes nearer than "distance" to the watched object in the x/y plane. Its timer handler
// reports it; the text names the last interactor looked at.
#include "game/objectives/AppObjectObjective.h"
#include "game/objectives/ObjectiveTimer.h"

class ObjectNearObject : public AppObjectObjective
{
public:
    ObjectNearObject();
    ~ObjectNearObject() override;

    bool Check(const Objective& event) override;
    WString GetText() const override;
    void OnCreated(XMLFile& reader) override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    // The timer's handler: reports the objective at the first active interactor within
    // the distance; always false, so the next handler runs.
    bool OnUpdate(const EventData& data);

    WString m_sInteractorMarker;
    WString m_sInteractorName;
    WString m_sInteractorFolder;
    uint16 m_uNumUpdateTicks = 1;
    float m_fDistance = 100.0f;
    WString m_sInteractorDisplayName;

private:
    ObjectiveTimer m_Timer;
};
