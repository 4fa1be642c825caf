/*
 * Registers the card screens and windows with the type registry, then fills the service slots
 * through which other screens reach a card screen they hold only as a plain UI pointer. Each
 * callback casts that pointer first and does nothing, or returns null, for another screen.
 */
#include "client/ui/cards/CardTypes.h"

#include "client/ui/cards/CardDetailUI.h"
#include "client/ui/cards/CardEventUI.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/cards/WindowCardDiscuss.h"
#include "client/ui/events/TaskServices.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/shops/WelfareGoTo.h"
#include "client/ui/widgets/windows/CommonWindowServices.h"
#include "engine/template/TypeRegistry.h"

void RegisterCardTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<CardUI>("CardUI").Base("MainMenu");
        R::Register<CardDetailUI>("CardDetailUI").Base("MainMenu");
        R::Register<CardEventUI>("CardEventUI").Base("MainMenu");
        R::Register<WindowCardDiscuss>("WindowCardDiscuss").Base("WindowUI");
        R::Register<WindowCardReport>("WindowCardReport").Base("WindowUI");
        return true;
    }();
    (void)registered;
    // The result points into the screen's own filter map, so writes through it change the live
    // filter; an unknown kind or key gives null.
    CardScreenService::Filter.Fill([](ZyUI::UI* screen, int32_t kind, int32_t key) -> std::vector<bool>* {
        auto* card = dynamic_cast<CardUI*>(screen);
        CardUI::CardFilter* filter = card ? card->FilterOf(kind) : nullptr;
        if (!filter) return nullptr;
        auto it = filter->find(key);
        return it == filter->end() ? nullptr : &it->second;
    });
    CardScreenService::FilterRefresh.Fill([](ZyUI::UI* screen, int32_t kind) {
        if (auto* card = dynamic_cast<CardUI*>(screen)) card->FilterRefresh(kind);
    });
    // Stores the page number without drawing; SetData must run before it shows. The team slot
    // below calls SetPage, which draws at once.
    auto setPage = [](ZyUI::UI* screen, int32_t page) {
        if (auto* card = dynamic_cast<CardUI*>(screen)) card->m_Page = page;
    };
    CardScreenService::SetPage.Fill(setPage);
    TaskScreenService::CardUI_SetPage.Fill(setPage);
    WelfareGoToService::CardUI_SetPage.Fill(setPage);
    HomeScreenService::CardUI_SetTeamPage.Fill([](ZyUI::UI* screen) {
        if (auto* card = dynamic_cast<CardUI*>(screen)) card->SetPage(ECardUIPageType::ENP_Team);
    });
}
