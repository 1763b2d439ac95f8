#pragma once
// The quest command "guisetcontainerpos": moves the instruction panel, the one container it
// knows ("instructionpanel"); any other name does nothing.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class GuiSetContainerPos : public Command
{
public:
    GuiSetContainerPos();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    String m_sContainerName;
    float m_fRelPosX = 0.0f;
    float m_fRelPosY = 0.0f;
};
