#pragma once
// The player clicks the button "buttonname" of the folder "buttonfolder" (the second name
// of every GUI component); with "checkavatarnearobject" only while the avatar is near a
// named object, with "checkstateandlocation" only at the given location. A click made while
// a check fails is forgotten at the next evaluation. The GUI's click listener sends one as
// the event.
#include "base/QuestSystem/Objective.h"
#include "base/utils/Types.h"

class GuiPressButton final : public Objective
{
public:
    explicit GuiPressButton(const String& buttonName = String(), const String& buttonFolder = String());
    ~GuiPressButton() override;

    bool IsFulfilled() override;
    bool Check(const Objective& event) override;
    // The common tags, the button, then the checks' parameters when the checks are on.
    bool Load(XMLFile* reader) override;
    // The common tags and the button; the checks stay unsaved.
    bool Save(XMLFile* writer) const override;
    // The label with the button's hint from the language folder of the button's folder.
    WString GetText() const override;

    String m_sButtonName;
    String m_sButtonFolder;
    bool m_bCheckStateAndLocation = false;
    bool m_bCheckAvatarNearObject = false;
    WString m_sInteractorMarker;
    WString m_sInteractorName;
    WString m_sInteractorFolder;
    float m_fDistance = 0.0f;
    WString m_sLocation;
    // Read with the location check; the check compares the location only.
    String m_sState;

private:
    bool IsAvatarNear() const;
    bool IsAtLocation() const;
    bool LoadLocationCheck(XMLFile& reader);
    bool LoadNearCheck(XMLFile& reader);
};
