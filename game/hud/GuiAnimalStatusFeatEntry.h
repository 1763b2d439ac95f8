#pragma once
// One feat of an animal on the feats page: the feat's icon and a bar of the animal's
// satisfaction of it. Not a window: it loads its own layout "animalstatus_feat_entry", and
// without it the entry stays an empty container whose operations do nothing. An animal gone
// is recorded once per entry.
#include "base/gui/Container.h"

namespace gui
{
class Button;
class LifeBar;
class Picture;
} // namespace gui

class GuiAnimalStatusFeatEntry : public gui::Container
{
public:
    explicit GuiAnimalStatusFeatEntry(gui::Container* parent);

    bool BuildControls();
    void SetupEntry();
    void UpdateValues();
    void HideSelection();
    void ShowSelection();
    void OnClicked();
    WString GetName() const;
    WString GetDescription() const;

    bool IsBuilt() const { return m_bBuilt; }
    uint32 m_uAnimalId = 0;
    int32 m_iNeed = 0;
    gui::Picture* GetIcon() const { return m_pIcon; }
    gui::Picture* GetSelectionMarker() const { return m_pSelected; }
    gui::LifeBar* GetBar() const { return m_pBar; }
    const WString& GetIconName() const { return m_sIconName; }

private:
    gui::Button* m_pClickArea = nullptr;
    gui::Picture* m_pFeat = nullptr;
    gui::Picture* m_pIcon = nullptr;
    gui::Picture* m_pSelected = nullptr;
    gui::Picture* m_pGreen = nullptr;
    gui::Picture* m_pRed = nullptr;
    gui::LifeBar* m_pBar = nullptr;
    WString m_sIconName;
    bool m_bBuilt = false;
    bool m_bGoneReported = false;
};
