#pragma once
// The orders and VIP orders the airlines may win. So far its start-up; a second call
// finds it initialized. The pool's block in
// the user's profile is written and read empty ("orders").
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class OrderManager : public Singleton<OrderManager>
{
public:
    bool Initialize();
    bool Save(XMLFile& file);
    // False without the block.
    bool Load(XMLFile& file);
    // The pool emptied (the user's release); nothing to empty until orders are kept.
    void Clear();
    // The day cycle's hour and day changes; nothing to refill or expire until orders are kept.
    void OnHourChange() {}
    void OnDayChange(int32 /*days*/) {}

    bool m_bInitialized = false;
};

OrderManager* ORDERMANAGER();
