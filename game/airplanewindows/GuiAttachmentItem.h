#pragma once
// The item button of the attachment window: a data entry that may hang on the edited object,
// one of its texture or fur choices, or an inventory item of the avatar. Beside the item it
// knows its attached marker, the choice's index and whether it may not be taken off (a base
// attachment or the default texture). The customize window's item is the same with its own
// texts (GuiCustomizeItem).
#include "game/hud/GuiItem.h"

class GuiAttachmentWindow;
namespace gui
{
class Picture;
} // namespace gui

class GuiAttachmentItem : public GuiItem
{
public:
    void Reset() override;
    // The name's text in the window's language folder; the caller's folder again afterwards.
    WString GetName() override;
    virtual const char16_t* GetLanguageFolder() const { return u"attachment"; }

    bool IsTextureChoice() const { return m_iTextureIndex >= 0 || m_iFurTextureIndex >= 0; }
    // The click of the customize button on the item: the item selected and customized.
    void OnCustomizeClicked();

    gui::Picture* m_pAttachedMarker = nullptr;
    // Indexes into the object's FURTEXTURELIST and TEXTURELIST; -1 when not such a choice.
    int32 m_iFurTextureIndex = -1;
    int32 m_iTextureIndex = -1;
    bool m_bDefault = false;
    // The window the item is shown in, set at each fill.
    GuiAttachmentWindow* m_pWindow = nullptr;
};
