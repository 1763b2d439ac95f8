#pragma once
// The avatar creation of a new game: steps through the preset avatars of the data object
// "avatar" ("avatarlist", one file path each) and makes the shown preset the current user's
// avatar, dropping the one made before; it shows the preset's portrait, office, texts and
// description. "back" returns to the main menu without an avatar, "continue" keeps it and goes
// on to the avatar's introduction, after which a campaign goes to its missions.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

class GameObjectPtr;
namespace gui
{
class Button;
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

struct AvatarPreset
{
    WString folder;
    WString name;
};

class GuiAvatarCreate : public GuiAppContainer, public Singleton<GuiAvatarCreate>
{
public:
    static constexpr int kPortraits = 6;
    static const char16_t* const kPortraitNames[kPortraits];

    GuiAvatarCreate();
    ~GuiAvatarCreate() override;

    bool BuildControls() override;
    void Show() override;

    void CreateAvatar();
    // Gravity and smooth moves on, player 0 and the current user's id.
    static void MakePlayerAvatar(const GameObjectPtr& avatar);
    void UpdateAvatarInfo();
    void OnNext();
    void OnPrevious();
    void OnBack();
    void OnContinue();
    // The name the player gave the avatar; there is no name field.
    WString GetAvatarName() const { return WString(); }
    const STDvector<AvatarPreset>& GetPresets() const { return m_presets; }
    // The preset the window shows first, by its index.
    void SelectPreset(uint32 index) { m_uSelected = index; }

    uint32 m_uSelected = 0;

private:
    void ShowPortrait(const WString& preset);
    void ShowTexts(const WString& preset);
    void ShowDescription(const WString& preset);

    STDvector<AvatarPreset> m_presets;
    gui::Button* m_pPrevious = nullptr;
    gui::Button* m_pNext = nullptr;
    gui::Text* m_apTexts[5] = {};
    gui::Picture* m_apPortraits[kPortraits] = {};
    gui::Picture* m_apOffices[kPortraits] = {};
    gui::ScrollableContainer* m_pDescription = nullptr;
    gui::Text* m_pDescriptionText = nullptr;
};

GuiAvatarCreate* GUIAVATARCREATE();
