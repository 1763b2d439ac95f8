#include "base/ai/cErrorHandler.h"

#include <cstring>

#include "base/utils/ErrorLog.h"

namespace
{
// The records name the collision system's header, where the handler was first declared.
const char16_t* const kErrorHandlerLogSource = u"Source\\CollisionSystemImpl.h";
constexpr int32 kAssertionLine = 79;
constexpr int32 kErrorLine = 83;
} // namespace

int cErrorHandler::handle(const char* type, const char* description, const char* const* attributes)
{
    String joined;
    for (const char* const* pair = attributes; pair && pair[0]; pair += 2)
    {
        joined += "name=";
        joined += pair[0];
        joined += ";value=";
        joined += pair[1] ? pair[1] : "";
    }
    const char* kind = type ? type : "";
    const char* text = description ? description : "";
    if (std::strcmp(kind, "Assertion") == 0)
        ErrorAt(kErrorHandlerLogSource, kAssertionLine)
            ->ConsoleFormat(u"pathengine assertion:#;#;#", kind, text, joined);
    // What the library survives comes from the data it is given (a damaged location's
    // mesh, say): at console level, since an error record ends the game.
    else if (std::strcmp(kind, "NonFatal") == 0)
        ErrorAt(kErrorHandlerLogSource, kErrorLine)
            ->ConsoleFormat(u"pathengine error:#;#;#", kind, text, joined);
    else
        ErrorAt(kErrorHandlerLogSource, kErrorLine)
            ->ErrorFormat(u"pathengine error:#;#;#", kind, text, joined);
    return 0;
}
