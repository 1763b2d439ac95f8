#pragma once
// One row of the news list: the message's text over its background, a click button over the
// whole row and the "selectedentry" picture while it is the list's selection.
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Picture;
class Text;
} // namespace gui

class GuiNewsListEntry : public GuiAppContainer
{
public:
    GuiNewsListEntry();

    bool BuildControls() override;
    // Rows neither move nor fade in and out.
    void CreateMoveControllers() override {}
    void OnClicked();
    // The four controls keep their pixel places while the row takes its size.
    void SetRowSize(int32 width, int32 height);

    int32 m_iMessageId = 0;
    gui::Text* m_pNews = nullptr;
    gui::Button* m_pClickButton = nullptr;
    gui::Picture* m_pBackground = nullptr;
    gui::Picture* m_pSelected = nullptr;
};
