#pragma once
// The introduction shown after the avatar creation, page by page; after its last page, or
// at once when it has none (no layout gives pages so far), the free-play selection opens.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

class GuiAvatarIntro : public GuiAppContainer, public Singleton<GuiAvatarIntro>
{
public:
    GuiAvatarIntro();

    bool BuildControls() override { return true; }
    void Open() override;
    void Close() override;
    bool IsShown() const { return m_bShown; }
    // The next page; past the last one the intro closes and the free-play selection opens.
    void NextPage();
    uint32 GetPage() const { return m_uPage; }

    uint32 m_uPageCount = 0;

private:
    uint32 m_uPage = 0;
    bool m_bShown = false;
};

GuiAvatarIntro* GUIAVATARINTRO();
