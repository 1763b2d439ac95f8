#pragma once
// Looks into the cabin of an airplane in service: the shown airplane stands for it, the
// passengers of its current flight take the first seats in proportion to the flight's
// bookings, and now and then one reacts to the teleprompter. Nothing may be selected but
// doors.
#include "game/app/StateCabinEditor.h"

class StateCabinViewer : public StateCabinEditor
{
public:
    // From entering to leaving, the passengers' controller seats its passengers here.
    StateCabinViewer();
    ~StateCabinViewer() override;

    bool IsObjectSelectable(const GameObjectPtr& /*object*/) override { return false; }
    void OnEntered(const String& previous, bool locationChanged) override;
    void OnLeaving(const String& next) override;

    // Seats a passenger of the viewed flight, lets a seated one react to the teleprompter,
    // and takes any other active passenger out of the cabin.
    void SeatPassenger(const GameObjectPtr& passenger);
    // The passengers' controller's update (through the game's people host): the viewer shown
    // seats it; without one nothing happens (false).
    static bool SeatInShownViewer(const GameObjectPtr& passenger);

    STDvector<GameObjectPtr> m_Seats;
    int32 m_iPlayerNumber = -1;
    int32 m_iCarrierNumber = 0;
    int32 m_iMaxBookedSeats = 0;

private:
    void StartSeating();
    void StopSeating();
    // The seats the flight's bookings fill, counted from the front.
    std::size_t CountBookedSeats() const;
};
