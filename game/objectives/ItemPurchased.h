#pragma once
// An item of the name and folder is bought in a shop. The shop's purchase sends one as the
// event with the bought object's name and folder.
#include "game/objectives/AppObjectObjective.h"

class ItemPurchased : public AppObjectObjective
{
public:
    ItemPurchased();
    ~ItemPurchased() override;

    bool Check(const Objective& event) override;
    WString GetText() const override;
};
