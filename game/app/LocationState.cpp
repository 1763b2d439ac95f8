#include "game/app/LocationState.h"

#include "base/utils/FileFunctions.h"

LocationState::LocationState(const String& name) : m_sName(name) {}

void LocationState::SetLocation(const WString& location)
{
    m_sLocationName = location;
    if (location.empty())
        return;
    // Case-sensitive: "X.LOC" is a name, and gets its own ".loc".
    if (location.find(u".loc") != WString::npos)
    {
        m_sLocationPath = location;
        m_sLocationName = GetFileName(location, true);
    }
    else
        m_sLocationPath = location + u".loc";
}
