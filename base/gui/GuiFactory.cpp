/*
 * Looks a type id up in a table of pairs, each the address of a class's TYPE and a function that
 * builds a blank object of that class. Create walks the rows in order, calls the function of the
 * first match and gives the new component an empty rectangle before handing it out. To support
 * another class, include its header and add a row; the search itself needs no change.
 */
#include "base/gui/GuiFactory.h"

#include "base/gui/AnimButton.h"
#include "base/gui/Animation.h"
#include "base/gui/Box.h"
#include "base/gui/Button.h"
#include "base/gui/Checkbox.h"
#include "base/gui/ComboBox.h"
#include "base/gui/Countdown.h"
#include "base/gui/LifeBar.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Slider.h"
#include "base/gui/Text.h"
#include "base/gui/TextEditDialog.h"
#include "base/gui/Window.h"
#include "base/utils/ErrorLog.h"

namespace gui
{
namespace
{
template <class T>
Component* MakeComponent()
{
    return new T();
}

// Window is constructed with its parent and type spelled out, which the template's empty argument
// list does not do, so its row has a function of its own.
Component* MakeWindow()
{
    return new Window(nullptr, Window::TYPE);
}

struct FactoryRow
{
    // An address, not the id: TYPE gets its number during start-up, perhaps after this table is
    // set up, so Create reads it only when asked.
    const int32* typeId;
    Component* (*make)();
};

// One row per class that can stand alone. Plain containers, the console, entries, the load
// and save window and test containers cannot: asking for them is an unknown type.
const FactoryRow kFactoryRows[] = {
    {&Picture::TYPE, &MakeComponent<Picture>},
    {&Text::TYPE, &MakeComponent<Text>},
    {&Button::TYPE, &MakeComponent<Button>},
    {&Radiobutton::TYPE, &MakeComponent<Radiobutton>},
    {&AnimButton::TYPE, &MakeComponent<AnimButton>},
    // Scrolling, bars and animations.
    {&Animation::TYPE, &MakeComponent<Animation>},
    {&Countdown::TYPE, &MakeComponent<Countdown>},
    {&LifeBar::TYPE, &MakeComponent<LifeBar>},
    {&ScrollBar::TYPE, &MakeComponent<ScrollBar>},
    {&ScrollableContainer::TYPE, &MakeComponent<ScrollableContainer>},
    {&Slider::TYPE, &MakeComponent<Slider>},
    // Windows and boxes.
    {&Box::TYPE, &MakeComponent<Box>},
    {&Checkbox::TYPE, &MakeComponent<Checkbox>},
    {&ComboBox::TYPE, &MakeComponent<ComboBox>},
    {&MessageBoxW::TYPE, &MakeComponent<MessageBoxW>},
    {&TextEditDialog::TYPE, &MakeComponent<TextEditDialog>},
    {&Window::TYPE, &MakeWindow},
};
} // namespace

Component* GuiFactory::Create(int32 typeId)
{
    for (const FactoryRow& row : kFactoryRows)
        if (*row.typeId == typeId)
        {
            Component* component = row.make();
            component->SetPixelRect(0, 0, 0, 0, true);
            return component;
        }
    ErrorAt(u"GuiFactory", 0)
        ->Debug(u"Error in GuiFactory! Could not find specified type. Did you add the new type to GuiFactory?");
    return nullptr;
}
} // namespace gui
