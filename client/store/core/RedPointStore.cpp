/*
 * Connects the dot, quiz and gift stores to the rest of the client by filling service slots.
 * Update flows are bound to their handlers first; then the dot queries, the seen marks and the
 * daily reset are bound as small functions that the screens and other stores call. A dot function
 * looks up the store at the moment of the call, so it works with whichever root is current.
 * Without a store, queries answer false and commands do nothing.
 */
#include "client/common/EnumValues.h"
#include "client/store/core/RedPointStore.h"

#include "client/net/FlowHandlers.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/core/RedPointServices.h"
#include "client/store/core/UpdateRedPointData.h"
#include "client/store/player/PlayerServices.h"
#include "client/store/player/PsychoTestDB.h"
#include "client/store/player/UpdatePsychoTestData.h"
#include "client/store/social/SocialStoreServices.h"

namespace RedPointStore {

namespace {
// Fetched afresh at each call and not kept in the slots, since a stored pointer could outlive its
// root. The result may be null, so callers have to test it.
ZyDB::RedPointDB* Dots() { return DB::IsValid() ? DB::RedPoint() : nullptr; }
}  // namespace

void RegisterServices() {
    StoreCoreFlowHandlers::UpdateRedPointData_OnUpdateRedPointData.Fill(
        &ZyNetwork::UpdateRedPointData::OnUpdateRedPointData, EnumValues<ZyNetwork::EUpdateRedPointOP>());
    PlayerFlowHandlers::UpdatePsychoTestData_OnUpdatePsychoTestData.Fill(
        &UpdatePsychoTestData::OnUpdatePsychoTestData, EnumValues<EUpdatePsychoTestOP>());
    PlayerFlowHandlers::UpdateDailyDialogGiftData_OnUpdateDailyDialogGiftData.Fill(
        &UpdateDailyDialogGiftData::OnUpdateDailyDialogGiftData, EnumValues<EUpdateDailyDialogGiftOP>());

    RedPointService::ResetDailyHint.Fill([] {
        if (auto* dots = Dots()) dots->ResetDailyHint();
    });
    VemoHintService::SetVemoAcceptFriendHintNotSeen.Fill([] {
        if (auto* dots = Dots()) dots->SetVemoAcceptFriendHintNotSeen();
    });
    VemoHintService::SetVemoSendKeyHintNotSeen.Fill([] {
        if (auto* dots = Dots()) dots->SetVemoSendKeyHintNotSeen();
    });
    VemoHintService::SetVemoGetKeyHintNotSeen.Fill([] {
        if (auto* dots = Dots()) dots->SetVemoGetKeyHintNotSeen();
    });

    HomeRedPointService::IsMainMenuHint.Fill([](EMainMenuHint hint) {
        auto* dots = Dots();
        return dots && dots->IsMainMenuHint(hint);
    });
    HomeRedPointService::IsActivityHint.Fill([](const RecommendActivityQueryData& record) {
        auto* dots = Dots();
        return dots && dots->IsActivityHint(record);
    });
    HomeRedPointService::SeeCalenderRecommend.Fill([](int32_t id) {
        if (auto* dots = Dots()) dots->SeeCalenderRecommend(id);
    });
    // Hands the screen a copy of the gift's fields, so it holds no pointer into the store. When
    // there is no gift for the group it returns false and leaves state as the caller passed it, so
    // the result must be checked before reading state.
    HomeDailyDialogGiftService::GetDailyDialogGiftData.Fill([](int32_t group, DailyDialogGiftState& state) {
        const DailyDialogGiftData* gift =
            DB::IsValid() && DB::DailyDialogGift() ? DB::DailyDialogGift()->GetDailyDialogGiftData(group) : nullptr;
        if (!gift) return false;
        state.m_Actor = gift->m_Actor;
        state.m_Stage = gift->m_Stage;
        state.m_HasReward = gift->m_HasReward;
        return true;
    });
    WishRedPointService::IsWishBuyTenHint.Fill([] {
        auto* dots = Dots();
        return dots && dots->IsWishBuyTenHint();
    });
    WishRedPointService::SetWishBuyTenHintSeen.Fill([] {
        if (auto* dots = Dots()) dots->SetWishBuyTenHintSeen();
    });
    ShopRedPointService::IsItemmallVIPHint.Fill([] {
        auto* dots = Dots();
        return dots && dots->IsItemmallVIPHint();
    });

    SocialRedPointService::HasRedPoint.Fill([](ERedPointType type, int32_t data) {
        auto* dots = Dots();
        const auto set = dots ? dots->GetRedPointByType(type) : nullptr;
        // A type without a set counts as not holding the value.
        return set && set->contains(data);
    });
    // Builds a slot function for any const query without arguments, which spares repeating the
    // null test. The member pointer is captured by value because the parameter is gone by the time
    // the slot is called.
    auto hint = [](bool (ZyDB::RedPointDB::*query)() const) {
        return [query] {
            auto* dots = Dots();
            return dots && (dots->*query)();
        };
    };
    SocialRedPointService::IsVemoSendKeyHint.Fill(hint(&ZyDB::RedPointDB::IsVemoSendKeyHint));
    SocialRedPointService::IsVemoGetKeyHint.Fill(hint(&ZyDB::RedPointDB::IsVemoGetKeyHint));
    SocialRedPointService::IsVemoAcceptFriendHint.Fill(hint(&ZyDB::RedPointDB::IsVemoAcceptFriendHint));
    SocialRedPointService::IsVemoTrainingHint.Fill(hint(&ZyDB::RedPointDB::IsVemoTrainingHint));
    // The counterpart for the seen marks. It needs its own helper because these methods change the
    // store and return nothing, so their pointer type differs from that of the queries.
    auto seen = [](void (ZyDB::RedPointDB::*mark)()) {
        return [mark] {
            if (auto* dots = Dots()) (dots->*mark)();
        };
    };
    SocialRedPointService::SetVemoSendKeyHintSeen.Fill(seen(&ZyDB::RedPointDB::SetVemoSendKeyHintSeen));
    SocialRedPointService::SetVemoGetKeyHintSeen.Fill(seen(&ZyDB::RedPointDB::SetVemoGetKeyHintSeen));
    SocialRedPointService::SetVemoAcceptFriendHintSeen.Fill(seen(&ZyDB::RedPointDB::SetVemoAcceptFriendHintSeen));
}

}  // namespace RedPointStore
