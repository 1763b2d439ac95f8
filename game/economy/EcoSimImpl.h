#pragma once
// The economy of the current location scene: its deposit, the income and outgo booked per
// account type, and the blocking of account types while the deposit is low. Every purchase,
// sale and fee of the scene's objects is booked here; the location file keeps it ("ecosim").
// Before a visitor uses a service, buys an item or passes an entrance, its price and
// attractiveness tests judge the offer, and its payments book the fee.
// The airlines' money is not here: it lives on their avatars and is the balance's (Balance).
// The money display, the notices and the level editor are reached through EconomyHost.
#include <map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/NeedCode.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class EcoSimImpl : public Singleton<EcoSimImpl>
{
public:
    EcoSimImpl();

    // --- configuration, deposit and bookings (EcoSimImpl.cpp) ---
    // Reads the account types and their thresholds from the entry "ecosim" of the data folder
    // "balance" ("accounttypelist", "activationthresholdlist", "deactivationthresholdlist"),
    // then resets. Lists of unequal lengths are kept but block nothing (one console record).
    // Always true: without the entry there are no account types.
    bool Init();
    // Deposit 0, every configured type's totals 0, no blocked flags (blocking waits for the
    // next Load); the money display is refreshed.
    void Reset();
    int64 GetDeposit() const { return m_iDeposit; }
    // Sets the deposit and refreshes the money display; no account is booked, nothing blocks.
    void SetDeposit(int64 value);
    // Books amount x factor, rounded half away from zero, on the deposit and on the type's
    // income or outgo total (reverse takes it off the other side's total instead); a type
    // that is not configured moves the deposit alone. Then each type's block is switched by
    // its thresholds, with a notice. Dropped while a level-editor dialog is open.
    void Transaction(const String& accountType, int32 amount, float factor, bool outgo, bool reverse);
    // Whether spending on the type is blocked; false for an empty or unknown type and while a
    // level-editor dialog is open.
    bool IsAccountBlocked(const String& accountType) const;
    // SALEPRICE, else PRICE, else 0.
    static int32 GetPurchasePrice(const GameObjectPtr& object);
    // SALEOFFER; else from PRICE by the object's SATISFACTION or wear (DECAY; waste containers
    // keep half), else half of PRICE; else 0 with hasValue false.
    static int32 GetSaleValue(const GameObjectPtr& object, bool& hasValue);
    static int32 GetSaleValue(const GameObjectPtr& object);
    // A buy (outgo) pays the purchase price, a sale earns the sale value; reversed, a buy pays
    // the sale value and a sale refunds the purchase price. An amount of 0 books nothing.
    void TradeObjectAtFactor(const GameObjectPtr& object, const String& accountType, float factor, bool outgo,
                             bool reverse);
    // As above with factor 1, except fences and ways, which are priced per 100 units of their
    // length (jambs and gates by the piece).
    void TradeObject(const GameObjectPtr& object, const String& accountType, bool outgo, bool reverse);

    const STDvector<String>& GetAccountTypes() const { return m_AccountTypes; }
    const std::map<String, int32>& GetIncomeTotals() const { return m_IncomeTotals; }
    const std::map<String, int32>& GetOutgoTotals() const { return m_OutgoTotals; }
    // Every configured type's income and outgo total back to 0 (the month's close).
    void ClearTotals();
    // 1 for a blocked type, 0 for a free one, in the order of the account types.
    const STDvector<int32>& GetBlockedFlags() const { return m_BlockedFlags; }
    const STDvector<int32>& GetActivationThresholds() const { return m_ActivationThresholds; }
    const STDvector<int32>& GetDeactivationThresholds() const { return m_DeactivationThresholds; }
    // Sets the configuration as Init would read it, then resets.
    void Configure(const STDvector<String>& accountTypes, const STDvector<int32>& activationThresholds,
                   const STDvector<int32>& deactivationThresholds);

    // --- the location file's block (EcoSimImplStorage.cpp) ---
    // True without an "ecosim" block (a fresh economy, nothing blocked) and after any block:
    // a damaged part is left at its reset value with a console record. Saved values of types
    // no longer configured are dropped.
    bool Load(XMLFile& file);
    // False as soon as a tag cannot be entered or a value written.
    bool Save(XMLFile& file);

    // --- the visitors' price and attractiveness tests and payments (EcoSimImplVisitors.cpp) ---
    // A fee is fair up to MAXFEE scaled by the statistics' visitor satisfaction (an item's by
    // the catalogue's fair fee and the visitor's MAXFEESCALE; an entrance's also by the capped
    // park value, as a percentage). A fee of 1 is never overpriced. With writeBlog a service
    // that keeps a blog (BLOG) gets the visitor's remark. A missing object gives false.
    bool IsServiceOverpriced(const GameObjectPtr& visitor, const GameObjectPtr& service, bool writeBlog);
    bool IsItemOverpriced(const GameObjectPtr& visitor, const GameObjectPtr& service, uint32 item,
                          bool writeBlog);
    bool IsEntranceOverpriced(const GameObjectPtr& visitor, const GameObjectPtr& entrance, bool writeBlog);
    // Whether the service offers the need (need 0: anything) at the visitor's expected level.
    bool IsAttractiveEnough(const GameObjectPtr& visitor, const GameObjectPtr& service, NeedCode need,
                            bool writeBlog);
    // Open, not blocked, offering the need, fairly priced and affordable; a shop without a fee
    // when any of its items can be bought.
    bool CanUseService(const GameObjectPtr& visitor, const GameObjectPtr& service, NeedCode need,
                       bool writeBlog);
    bool CanBuyItem(const GameObjectPtr& visitor, const GameObjectPtr& service, uint32 item, NeedCode need,
                    bool writeBlog);
    // The visitor's money is not tested at an entrance.
    bool CanEnter(const GameObjectPtr& visitor, const GameObjectPtr& entrance, bool writeBlog);
    // The payments book on the service's ACCOUNTTYPE ("entrance" as "entrancefee") and count the
    // service's income; true when booked.
    bool UseService(const GameObjectPtr& visitor, const GameObjectPtr& service);
    bool BuyItem(const GameObjectPtr& visitor, const GameObjectPtr& service, uint32 item);
    bool PayEntranceFee(const GameObjectPtr& visitor, const GameObjectPtr& entrance);

private:
    void UpdateBlocking();
    void SendBlockNotice(bool activated, std::size_t index) const;

    int64 m_iDeposit = 0;
    STDvector<String> m_AccountTypes;
    STDvector<int32> m_ActivationThresholds;
    STDvector<int32> m_DeactivationThresholds;
    STDvector<int32> m_BlockedFlags;
    std::map<String, int32> m_IncomeTotals;
    std::map<String, int32> m_OutgoTotals;
};

EcoSimImpl* ECOSIM();
