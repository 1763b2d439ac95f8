#pragma once
// Bounds the path queries: the library asks every frequency steps whether to give up, and
// a query started with the countdown at the path query limit is abandoned at that many
// questions. A countdown below 1 never abandons.
#include "platform/pathengine/iQueryCallBack.h"

class cPathQueryCallBack : public iQueryCallBack
{
public:
    std::int32_t QueryFrequency() override { return m_iFrequency; }
    bool QueryAbort() override;

    std::int32_t m_iFrequency = 0;
    std::int32_t m_iQueryLimit = -1;
    std::int32_t m_iCountdown = 0;
};
