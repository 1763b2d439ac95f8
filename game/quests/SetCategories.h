#pragma once
// The quest command "setcategories": the build menu categories the current location hides.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SetCategories : public Command
{
public:
    SetCategories();

    // The list replaces the location's hidden categories and a shown build menu refills them.
    bool Execute() override;
    // "categories" is required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    STDvector<String> m_Categories;
};
