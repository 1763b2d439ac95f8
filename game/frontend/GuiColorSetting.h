#pragma once
// Three sliders for the red, green and blue of one game object's colour (an avatar's item, an
// attachment, a fence part, an animal's fur). The attachment, customize and inventory windows
// open it beside themselves for a chosen object and close it with themselves. "applyall"
// copies the colour to the object's fence group and makes the group's attachments and texture
// choice match the object's.
#include "base/gameobject/HashKey.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiColorA.h"
#include "game/frontend/GuiAppContainer.h"

class GameObject;
class GameObjectPtr;
namespace gui
{
class Button;
class ScrollBar;
class Text;
} // namespace gui

class GuiColorSetting : public GuiAppContainer, public Singleton<GuiColorSetting>
{
public:
    GuiColorSetting();

    bool ReadStyle(Config& style) override;
    bool BuildControls() override;
    void Show() override;
    void Hide() override;

    // The object the sliders colour; shown at once while the window is up.
    void SetTargetObject(uint32 id)
    {
        m_uTargetId = id;
        if (IsOpen())
            UpdateFromObject();
    }
    // The target's colour on the sliders, the controls enabled as the target allows.
    void UpdateFromObject();
    // All sliders at 1 and the controls disabled: nothing is chosen.
    void ResetSliders();
    void ApplyAll();

    static bool CanBeColoured(const GameObject& object);
    // COLORFUR for an animal, else COLORFORTEXSET0.
    static HashKey ColourKeyOf(const GameObject& object);
    // The colour to every member of the object's fence group (or of its fence parent's).
    static void ApplyColourToGroup(uint32 objectId, const NiColorA& colour, HashKey key);
    // The attachments and texture choice of object's group made like object's.
    static void RebuildFenceAttachments(const GameObjectPtr& object);
    static void RemoveAttachments(const GameObjectPtr& object);

    uint32 m_uTargetId = 0;
    bool m_bUpdating = false;
    gui::Text* m_pCaption = nullptr;
    gui::Text* m_apSliderTexts[3] = {};
    gui::Button* m_pApplyAll = nullptr;
    gui::ScrollBar* m_pRed = nullptr;
    gui::ScrollBar* m_pGreen = nullptr;
    gui::ScrollBar* m_pBlue = nullptr;
    float m_fMaxColor = 1.0f;
    float m_fMinColor = 0.0f;

    // A slider moved: the colour of the top of the target's attachment chain follows.
    void OnRedChanged() { OnChannelChanged(0); }
    void OnGreenChanged() { OnChannelChanged(1); }
    void OnBlueChanged() { OnChannelChanged(2); }

private:
    void OnChannelChanged(int channel);
    void SetControlsEnabled(bool enabled);
};

GuiColorSetting* GUICOLORSETTING();
