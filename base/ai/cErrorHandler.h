#pragma once
// The receiver of the path-finding library's reports: an assertion becomes a console
// record, anything else an error record, each with the type, the description and the
// attributes joined as "name=...;value=..." per pair.
#include "platform/pathengine/iErrorHandler.h"

class cErrorHandler : public iErrorHandler
{
public:
    int handle(const char* type, const char* description, const char* const* attributes) override;
};
