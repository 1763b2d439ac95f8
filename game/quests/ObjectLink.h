#pragma once
// The quest command "objectlink": the addressed objects lose all their links and, when an
// interactor is found, are linked to it alone; the interactor keeps its other links.
#include "game/quests/AppObjectCommand.h"

class ObjectLink : public AppObjectCommand
{
public:
    ObjectLink();

    // Always true.
    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    WString m_sInteractorName;
    WString m_sInteractorFolder;
    WString m_sInteractorMarker;
};
