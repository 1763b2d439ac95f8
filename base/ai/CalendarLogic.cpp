#include "base/ai/CalendarLogic.h"

CalendarLogic* CALENDARLOGIC()
{
    return CalendarLogic::Instance();
}
