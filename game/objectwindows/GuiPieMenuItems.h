#pragma once
// The pie menu's commands (GuiPieMenu), one small class each. Each tests the target's variables
// and does nothing for an object that lacks them; a click tests the target again first. The
// customize command has its own file (GuiCommandCustomize.h).
#include "game/objectwindows/GuiCommandItem.h"

// The build system takes a walking actor in hand (the camera's chase ends first).
class GuiCommandPickupAnimal : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// A worker is sent to clean up dung or waste.
class GuiCommandCleanShitIndirect : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// The camera follows the actor, or stops following (a carried actor is put down first).
class GuiPieMenuObserve : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// A closed object opens; shown disabled while its account type is blocked.
class GuiPieMenuOpen : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    bool IsExecutable(GameObjectPtr target) override;
    void Execute() override;
};

// An open object closes.
class GuiPieMenuClose : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// Offered for plants; a click does nothing further.
class GuiPieMenuSpread : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// A worker is sent to empty the object.
class GuiPieMenuEmptyGarbage : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// A worker is sent to water the object.
class GuiPieMenuIrrigate : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// A worker is sent to feed a walking animal milk.
class GuiCommandFeedMilkIndirect : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// A worker is sent to fill a feeder.
class GuiCommandFillFeederIndirect : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// The staff member is laid off, booked as a sale, while disposal is allowed.
class GuiPieMenuStaffLayOff : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// Every object of the target's folder and name takes the target's fee.
class GuiPieMenuEqualizePrices : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// A worker is sent to heal a walking animal or a grounded plant.
class GuiCommandHealIndirect : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// The staff member's work area grows by one cell, up to its most.
class GuiPieMenuIncreaseArea : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// The goods window opens for an object that provides items and charges no fee.
class GuiPieMenuGoods : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// After a question the animal is sterilized and the news reports it; a pregnant one is not.
class GuiPieMenuSterilize : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// The upgrades window opens for an object with upgrades.
class GuiPieMenuUpgrade : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// The staff member's work area shrinks by one cell, down to five.
class GuiPieMenuDecreaseArea : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// The skills window opens for a staff member with skills.
class GuiPieMenuEducade : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};

// The focused object is sold: an animal after a question at its offer, anything else through the build
// system.
class GuiPieMenuSell : public GuiCommandItem
{
public:
    bool IsApplicable(GameObjectPtr target) override;
    void Execute() override;
};
