#pragma once
// Fulfilled on a calendar day: a day and month of any year, or one date. Once reached it
// stays fulfilled.
#include "game/objectives/DayChange.h"

class DateReached : public DayChange
{
public:
    DateReached();

    bool IsFulfilled() override;
    // Day and month for any year; month and year otherwise.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    int16 m_sDay = 1;
    int16 m_sMonth = 1;
    // Below 1: any year.
    int16 m_sYear = -1;
};
