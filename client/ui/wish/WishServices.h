#pragma once
// Registration points of what the wish screens call of parts built later. Each
// names the service and who fills it; until it is filled a call logs one
// warning and gives the failure value noted.
#include <functional>
#include <memory>

#include "client/net/ServiceSlot.h"
#include "client/store/core/RedPointServices.h"

class WishAllInfoUI;

// The common filter window (window_filter) opened with type EFT_WishAllInfo (3)
// for the pool list: it shows the list's three flag groups, writes the toggles
// back and calls WishAllInfoUI.SetData. Filled by the common windows. Empty: no window.
struct WishFilterService {
    static inline ServiceSlot<void(WishAllInfoUI* screen)> OpenWishAllInfoFilter{"WindowFilter.Open(EFT_WishAllInfo)"};
};

// The wish exchange shop ui_wish_shop (WishShopUI), loaded with immediate
// initialisation. Filled by the exchange shop. Empty: nothing opens.
struct WishShopService {
    static inline ServiceSlot<void()> OpenWishShop{"WishShopUI.Open"};
};

// NotebookUI.m_IsGetCardLoading (social screens): the notebook's flag that a
// new-card window it opened is running, cleared when that window closes after
// its last card. Filled by the notebook screen. Empty: nothing is cleared.
struct WishNotebookService {
    static inline ServiceSlot<void()> ClearGetCardLoading{"NotebookUI.m_IsGetCardLoading"};
};
