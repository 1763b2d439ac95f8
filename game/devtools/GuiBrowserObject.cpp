#include "game/devtools/GuiBrowserObject.h"

GuiBrowserObject* GUIBROWSEROBJECT()
{
    return GuiBrowserObject::Instance();
}
