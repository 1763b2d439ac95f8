#pragma once
// The avatar's introduction before a new game: full-window pages of a picture, a text and a
// spoken line, found by the avatar's name, each click showing the next. The first page number
// without a picture ends it: the speech stops and the mission selection (mission mode) or the
// free-play selection opens. A window that cannot be built, or an avatar without pages, goes
// straight on to that window.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class IGuiTexture;
class Picture;
class Text;
} // namespace gui

class GuiAvatarIntro : public GuiAppContainer, public Singleton<GuiAvatarIntro>
{
public:
    GuiAvatarIntro();
    ~GuiAvatarIntro() override;

    bool BuildControls() override;
    void Open() override;
    void Show() override;
    void Hide() override;
    bool IsShown() const { return m_bShown; }
    void ShowNextPage();
    bool LoadPagePicture(const WString& path);
    // None puts the layout's own texture back.
    void SetBackgroundTexture(gui::IGuiTexture* texture);

    // The picture file of page n of avatar A (the first cast folder that has it, else the
    // first one's path), and its text label "intro_" with two digits.
    static WString PagePicturePath(const WString& avatar, uint32 page);
    static WString PageLabel(uint32 page);

    uint32 GetPage() const { return m_uPage; }
    gui::Picture* GetBackground() const { return m_pBackground; }
    gui::IGuiTexture* GetLayoutTexture() const { return m_pLayoutTexture; }
    gui::Text* GetPageText() const { return m_pText; }

    // Set by the main menu before opening: the mission selection follows, else free play.
    bool m_bMissionMode = false;

private:
    void OpenNextWindow();

    uint32 m_uPage = 0;
    bool m_bShown = false;
    gui::IGuiTexture* m_pLayoutTexture = nullptr;
    gui::Picture* m_pBackground = nullptr;
    gui::Button* m_pPageButton = nullptr;
    gui::Text* m_pText = nullptr;
};

GuiAvatarIntro* GUIAVATARINTRO();
