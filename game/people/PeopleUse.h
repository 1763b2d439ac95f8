#pragma once
// What visitors and passengers do alike with seats, counters, bins and the items they hold.
// Each controller keeps its own order of these steps and its own ratings: every rating here
// is the controller's EvaluateNeedObject. What is bought is the visitors' BuyFromProvider.
#include <initializer_list>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class ActorController;

// The item leaves the owner's hand and inventory and is destroyed.
void DiscardItem(const GameObjectPtr& owner, const GameObjectPtr& item);

// A count of users (INTERACTORCOUNT) changes by step and never falls below 0; an object
// without one keeps none.
void ChangeUserCount(const GameObjectPtr& object, int32 step);

// On a "sit" seat the held item is drunk, eaten, sweets or read, in that order; else the
// person watches or relaxes there for a wanted need. The seat is the interactor of each.
// True when an animation started.
bool StartSeatedAction(ActorController& controller, const GameObjectPtr& person, const GameObjectPtr& seat,
                       const GameObjectPtr& item);
// The person is put at the door linked to the building (front or back side) and stands in
// the building. False, leaving everything, without a door or a place at it.
bool StepOutByDoor(const GameObjectPtr& person, const GameObjectPtr& building, bool front);
// The free seat of lowest id among the building's children, limbs and layers that the person
// buys at, or rates for one of the seat needs in order while it wants that need or needs
// shelter; taken (its count grows by one) and sat on. True when one was taken.
bool TakeFreeSeat(ActorController& controller, const GameObjectPtr& person, const GameObjectPtr& building,
                  std::initializer_list<int32> seatNeeds);
// The building's offer for the most wanted need, taken where and facing as the building says
// (its centre or the person's place; reversed, left, right or its own heading). True once the
// walk was asked for, whether or not it started.
bool WalkToIndoorOffer(ActorController& controller, const GameObjectPtr& person, const GameObjectPtr& building);
// The end of binning: the garbage need is served and the held item goes. A bin takes it and
// can take DECAYSPEED less (not below 0); without a bin an active person on clean ground
// leaves the item's first successor where the item was, set onto the ground.
void ThrowAwayHeldItem(const GameObjectPtr& person, const GameObjectPtr& bin);
// The end of buying at a counter or a cash machine: the purchase, the machine's money
// (MONEY back to DEFAULTMONEY), then a walk to the first bench of the relax list, else away
// from the counter; under way (5) either way.
void LeaveCounter(ActorController& controller, const GameObjectPtr& person, const GameObjectPtr& counter);
