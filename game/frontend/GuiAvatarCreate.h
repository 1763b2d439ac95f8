#pragma once
// The avatar creation of a new game: steps through the preset avatars of the data object
// "avatar" ("avatarlist", one file path each) and makes the shown preset the current user's
// avatar, dropping the one made before. "back" returns to the main menu without an avatar,
// "continue" keeps it and goes on to the avatar introduction. Without its layout the window
// still makes the avatar, Escape runs "back" and Enter "continue".
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GameObjectPtr;
struct EventData;
namespace gui
{
class Button;
}

struct AvatarPreset
{
    WString folder;
    WString name;
};

class GuiAvatarCreate : public GuiAppContainer, public Singleton<GuiAvatarCreate>
{
public:
    GuiAvatarCreate();
    ~GuiAvatarCreate() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;

    void CreateAvatar();
    // Gravity and smooth moves on, player 0 and the current user's id.
    static void MakePlayerAvatar(const GameObjectPtr& avatar);
    void OnNext();
    void OnPrevious();
    void OnBack();
    void OnContinue();
    // The name the player gave the avatar; there is no name field.
    WString GetAvatarName() const { return WString(); }
    const STDvector<AvatarPreset>& GetPresets() const { return m_presets; }
    bool IsShown() const { return m_bShown; }
    // The preset the window shows first, by its index.
    void SelectPreset(uint32 index) { m_uSelected = index; }

    uint32 m_uSelected = 0;

private:
    bool OnKeyEscape(const EventData& event);
    bool OnKeyEnter(const EventData& event);
    void ReopenAtSelection();

    STDvector<AvatarPreset> m_presets;
    gui::Button* m_pPrevious = nullptr;
    gui::Button* m_pNext = nullptr;
    bool m_bLayoutFound = false;
    bool m_bEscapeHandler = false;
    bool m_bShown = false;
};

GuiAvatarCreate* GUIAVATARCREATE();
