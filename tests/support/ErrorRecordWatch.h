#pragma once
// The error log's records while a watch lives: in the game each one shows the error box and
// ends the program, so a sweep that feeds damaged files must see none. Installed before the
// game starts, it also keeps the game's own error box out (the game installs its box only
// where no listener is). For executables that link base_utils.
#include <string>
#include <vector>

#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"

namespace testsupport
{
class ErrorRecordWatch
{
public:
    ErrorRecordWatch()
    {
        Records().clear();
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&Add));
    }
    ~ErrorRecordWatch()
    {
        if (ErrorImpl::Exists())
            ERROR()->SetErrorListener(nullptr);
    }
    ErrorRecordWatch(const ErrorRecordWatch&) = delete;
    ErrorRecordWatch& operator=(const ErrorRecordWatch&) = delete;

    // The records since the last call, which forgets them.
    static std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(Records());
        return taken;
    }

private:
    static std::vector<std::string>& Records()
    {
        static std::vector<std::string> records;
        return records;
    }
    static void Add(const WString& record) { Records().push_back(std::string(ToNarrow(record))); }
};
} // namespace testsupport
