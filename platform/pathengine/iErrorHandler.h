#pragma once
// The system's receiver of the path-finding library's reports. Type is "Fatal", "NonFatal",
// "Warning" or "Assertion"; attributes are name/value pairs ended by a null name (or null).

class iErrorHandler
{
public:
    virtual ~iErrorHandler() = default;
    virtual int handle(const char* type, const char* description, const char* const* attributes) = 0;
};
