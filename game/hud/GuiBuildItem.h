#pragma once
// The build menu's item button: beside the item, whether the entry may be taken now, whether
// it can be customized (its customize overlay) and the attractiveness the provider gave it.
#include "game/hud/GuiItem.h"

class GuiBuildItem : public GuiItem
{
public:
    void Reset() override;
    bool IsAvailable() override { return m_bAvailable; }
    bool IsCustomizable() const { return m_bCustomizable; }
    // The customize overlay's click: the build menu customizes the item's folder; nothing for an
    // unavailable item.
    void OnCustomize();

    bool m_bAvailable = true;
    bool m_bCustomizable = false;
    float m_fAttractiveness = 1.0f;
};
