#pragma once
// The avatar's command panel in the walkable location states: five commands on what the
// avatar faces or the selected object (take, buy, operate, talk, attachments), each sliding up
// into its slot while it applies and down out of it when not. The outdoor and client states
// open it; a timer evaluates the commands again every second. The terms the commands share
// (the avatar, busy, in reach) are its statics.
#include "base/gameobject/AnimCode.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/objectwindows/GuiCommandItemParent.h"

class GuiCommandItem;
struct EventData;
namespace gui
{
class Button;
class Picture;
} // namespace gui

class GuiCommand : public GuiCommandItemParent, public GuiAppContainer, public Singleton<GuiCommand>
{
public:
    static constexpr AnimCode kAnimStand = AnimCode(110);
    static constexpr AnimCode kAnimTake = AnimCode(310);
    static constexpr AnimCode kAnimOperate = AnimCode(410);
    static constexpr AnimCode kAnimTalk = AnimCode(434);
    // The avatar's AI state while it plays an animation it was given.
    static constexpr int32 kStateAnimating = 5;

    GuiCommand();
    ~GuiCommand() override;

    bool BuildControls() override;
    bool ReadStyle(Config& style) override;
    void Show() override;
    void Hide() override;

    bool UpdateItems() override { return UpdateCommands(); }
    void GetTargetObject(GameObjectPtr& out) override;
    // Every command evaluated against the target chosen again (the timer handler
    // "GuiCommand::Update"); false.
    bool UpdateCommands();
    // The focused object (its interactor for an indoor one), else what lies in front of the
    // avatar.
    void SelectTarget();

    // The current user's avatar; null without one.
    static GameObjectPtr GetAvatar();
    // Playing a given animation other than standing.
    static bool IsBusy(const GameObjectPtr& avatar);
    static bool IsInReach(const GameObjectPtr& target, const GameObjectPtr& avatar);

    const STDvector<GuiCommandItem*>& GetItems() const { return m_items; }
    uint32 GetTargetId() const { return m_uTargetId; }
    bool IsUpdateRegistered() const { return m_bRegistered; }

    float m_fScanRange = 1000.0f;
    float m_fScanWidth = 35.0f;
    uint16 m_uScanTries = 3;

private:
    bool OnUpdateEvent(const EventData& event);

    gui::Picture* m_pBackground = nullptr;
    gui::Button* m_apSlots[5] = {};
    STDvector<GuiCommandItem*> m_items;
    uint32 m_uTargetId = 0;
    // The panel is shown again while open (the window base's Open): one handler only.
    bool m_bRegistered = false;
};

GuiCommand* GUICOMMAND();
