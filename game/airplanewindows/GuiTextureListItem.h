#pragma once
// The item button of the texture and logo lists: a data entry (a logo or paint layer by name
// and folder), a texture of the object's TEXTURELIST (-1: its "default") or a fur texture.
#include "game/hud/GuiItem.h"

namespace gui
{
class Picture;
} // namespace gui

class GuiTextureListItem : public GuiItem
{
public:
    static constexpr int32 kNoIndex = -2;
    static constexpr int32 kDefaultTexture = -1;

    void Reset() override;
    // The label when there is one, else the name's text in "texturelist"; the caller's folder
    // again afterwards.
    WString GetName() override;

    bool IsDataEntry() const { return m_iFurIndex == kNoIndex && m_iTextureIndex == kNoIndex; }
    bool IsFur() const { return m_iFurIndex != kNoIndex; }

    gui::Picture* m_pAppliedMarker = nullptr;
    int32 m_iFurIndex = kNoIndex;
    int32 m_iTextureIndex = kNoIndex;
    WString m_sLabel;
    bool m_bDefault = false;
};
