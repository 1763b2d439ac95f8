#pragma once
// A watched object is destroyed. Only an event: quests cannot ask for it; destroying an
// object sends one with its marker, name and folder.
#include "game/objectives/AppObjectObjective.h"

class ObjectDestroyed : public AppObjectObjective
{
public:
    ObjectDestroyed(const WString& name, const WString& folder, const WString& marker);
    ~ObjectDestroyed() override;

    bool Check(const Objective& event) override;
};
