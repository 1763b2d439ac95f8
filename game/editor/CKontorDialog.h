#pragma once
// The shop dialog: a designer picks a shop object and a buyer in the game, browses the
// shop's stock by category and filter, buys for the buyer, and sells or (un)equips what the
// buyer holds. The stock and the trade are the shop singleton's (game/economy's Kontor);
// choosing a shop here makes it the singleton's shop for the whole game.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class Config;

class CKontorDialog final : public CDialogOf<CKontorDialog>
{
public:
    static constexpr int kTemplate = kTemplateKontor;
    static constexpr int kPickKontor = 1035;
    static constexpr int kPickBuyer = 1021;
    static constexpr int kSelection = 1124;
    static constexpr int kFilterBox = 1106;
    static constexpr int kCategoryList = 1103;
    static constexpr int kTotal = 1111;
    static constexpr int kItemList = 1104;
    static constexpr int kBuy = 1107;
    static constexpr int kReload = 1100;
    static constexpr int kBuyerGroup = 1110;
    static constexpr int kBuyerList = 1105;
    static constexpr int kSell = 1108;
    static constexpr int kEquip = 1098;
    static constexpr uintptr_t kTimer = 7;

    // The stock filter of the open shop dialog: true drops the item of that definition.
    // Without an open dialog nothing is dropped.
    static bool ExcludeItem(const Config& item);
    // The filter's rule for one of the six numbers.
    static bool FilterKeeps(int filter, const Config& item);

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnDestroy(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnClose(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnTimer(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    uint32 m_nBuyerId = 0;
    uint32 m_nKontorId = 0;
    int m_nCategory = -1;
    bool m_bStale = false;
    int m_nFilter = 0;

private:
    void ResetChoices();
    void Rebuild(bool forced);
    void ListCategoryItems(intptr_t category);
    void RefreshBuyerList();
    void Buy();
};
