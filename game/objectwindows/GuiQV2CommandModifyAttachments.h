#pragma once
// The panel's "upgrade": the attachment window for the selected object, opened or closed again.
#include "game/objectwindows/GuiCommandItem.h"

class GuiQV2CommandModifyAttachments : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// Attachments are changed in the game's states, except where an animal is treated or trained.
bool AreAttachmentsChangeableIn(const String& state);
