#pragma once
// The quest command "setanimationavatar": the current user's avatar plays a named
// animation, blended in at once or as an interaction, with an interactor found by marker
// or name in its folder; the addressing keys are kept but not used.
#include "game/quests/AppObjectCommand.h"

class AvatarSetAnim : public AppObjectCommand
{
public:
    AvatarSetAnim();

    // False without an avatar. An unknown animation plays code 0; without an interactor
    // folder, or with neither marker nor name, the animation has no interactor.
    bool Execute() override;
    // "name" is required; "blend" and the interactor's keys are optional; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    String m_sAnimName = "none";
    bool m_bBlend = false;
    WString m_sInteractorName;
    WString m_sInteractorFolder;
    WString m_sInteractorMarker;
    String m_sInteractorNodeName;
};
