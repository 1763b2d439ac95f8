#pragma once
// Lets the caller stop a long search: the library asks QueryAbort after every
// QueryFrequency steps of its own measure; true abandons the query.
#include <cstdint>

class iQueryCallBack
{
public:
    virtual ~iQueryCallBack() = default;
    virtual std::int32_t QueryFrequency() = 0;
    virtual bool QueryAbort() = 0;
};
