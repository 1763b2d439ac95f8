#include "game/hud/GuiBuildoptions.h"

#include <algorithm>

#include "game/users/LevelSettings.h"

GuiBuildoptions* GUIBUILDOPTIONS()
{
    return GuiBuildoptions::Instance();
}

void GuiBuildoptions::Open()
{
    m_bShown = true;
    Refresh(true);
}

void GuiBuildoptions::Refresh(bool refillCategories)
{
    if (!m_bShown || !refillCategories)
        return;
    const STDvector<String>& hidden = LevelSettings::s_BuildCategoriesHidden;
    m_shownCategories.clear();
    for (const String& category : m_offeredCategories)
        if (std::find(hidden.begin(), hidden.end(), category) == hidden.end())
            m_shownCategories.push_back(category);
}
