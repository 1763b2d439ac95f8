/*
 * Gives the buttons of a loaded layout the small-button look and labels each text with its own
 * name, closing on a press.
 */
#include "base/gui/TestContainer.h"

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/StdControllers.h"
#include "base/gui/Text.h"

namespace gui
{
const int32 TestContainer::TYPE = NextComponentTypeId();

TestContainer::TestContainer(Container* parent) : Container(parent, TYPE) {}

TestContainer::~TestContainer() = default;

// Call it once the children exist: it handles only components collected at that moment.
void TestContainer::Prepare()
{
    ComponentList buttons;
    CollectByType(buttons, Button::TYPE);
    for (Component* button : buttons)
        AddSmallButtonHighlightControllers(static_cast<ButtonBase*>(button), 8.0f, 8.0f, 8);
    ComponentList texts;
    CollectByType(texts, Text::TYPE);
    for (Component* text : texts)
        static_cast<Text*>(text)->SetText(text->GetName(), true);
}

void TestContainer::Press()
{
    Close();
}
} // namespace gui
