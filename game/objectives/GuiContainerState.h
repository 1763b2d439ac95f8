#pragma once
// The window of the layout "containername" starts opening, or with "containeropen" false
// starts closing. The GUI's listeners send one as the event.
#include "base/QuestSystem/Objective.h"
#include "base/utils/Types.h"

class GuiContainerState : public Objective
{
public:
    explicit GuiContainerState(const String& containerName = String(), bool open = true);
    ~GuiContainerState() override;

    bool Check(const Objective& event) override;
    bool Load(XMLFile* reader) override;
    bool Save(XMLFile* writer) const override;
    WString GetText() const override;

    String m_sContainerName;
    bool m_bContainerOpen;
};
