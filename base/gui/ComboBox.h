#pragma once
// A container with a drop-down list that closes by itself when the player presses
// elsewhere. Only the factory makes one; its parts are set by whoever builds it.
#include "base/gui/Container.h"

namespace gui
{
class ScrollableContainer;
class ScrollBar;

class ComboBox : public Container
{
public:
    static const int32 TYPE;

    // Parentless, for the factory.
    ComboBox();
    ~ComboBox() override;

    void PressOutside() override;

    // Hides the list and the further part; the list scrolls back to its start.
    void CloseList();

    ScrollableContainer* m_pList = nullptr;
    ScrollBar* m_pScrollBar = nullptr;
    Component* m_pListArea = nullptr;
    Component* m_pExtra = nullptr;
};
} // namespace gui
