/*
 * Gives callers the helper's singleton instance through a free function.
 */
#include "base/graphics/GuiPictureHelper.h"

GuiPictureHelper* GUIPICTUREHELPER()
{
    return GuiPictureHelper::Instance();
}
