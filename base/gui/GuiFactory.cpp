#include "base/gui/GuiFactory.h"

#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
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
