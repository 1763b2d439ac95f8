#include "game/dialogs/GuiQuestInfo.h"

GuiQuestInfo* GUIQUESTINFO()
{
    return GuiQuestInfo::Instance();
}
