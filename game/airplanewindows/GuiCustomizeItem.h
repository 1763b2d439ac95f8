#pragma once
// The customize window's item: the attachment window's item with the texts of "customize".
#include "game/airplanewindows/GuiAttachmentItem.h"

class GuiCustomizeItem : public GuiAttachmentItem
{
public:
    const char16_t* GetLanguageFolder() const override { return u"customize"; }
};
