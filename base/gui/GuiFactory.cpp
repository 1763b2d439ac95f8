#include "base/gui/GuiFactory.h"

#include "base/gui/AnimButton.h"
#include "base/gui/Animation.h"
#include "base/gui/Button.h"
#include "base/gui/Countdown.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Slider.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorImpl.h"

namespace gui
{
namespace
{
template <class T>
Component* MakeComponent()
{
    return new T();
}

struct FactoryRow
{
    const int32* typeId;
    Component* (*make)();
};

// One row per class that can stand alone; the rest of the GUI's classes join as they come.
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
