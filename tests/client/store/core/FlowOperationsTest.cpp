// The operations each flow's registration names: every flow with a handler names
// some once the stores and the session have registered, read from the handler's
// own enumeration (a member added there is named without another edit).
#include <algorithm>
#include <vector>

#include "client/common/EnumValues.h"
#include "client/net/FlowHandlers.h"
#include "client/net/UpdateNetwork.h"
#include "client/store/items/UpdateItemmallData.h"
#include "client/store/player/UpdateCardInfo.h"
#include "tests/client/store/core/StoreTestSupport.h"

namespace {

using storetest::StoreTest;

namespace probe {
enum class EGaps : int32_t { eA = 0, eB = 1, eD = 3, eLast = 127 };
enum class EFromTwo : int32_t { eX = 2, eY = 3, eAlsoY = 3 };
}  // namespace probe
enum class EOutside : int32_t { eIn = 5, eBelow = -1, eAbove = 128 };

TEST(EnumValuesTest, TheNamedValuesFromZeroTo127InRisingOrder) {
    EXPECT_EQ(EnumValues<probe::EGaps>(), (std::vector<int32_t>{0, 1, 3, 127}));
    EXPECT_EQ(EnumValues<probe::EFromTwo>(), (std::vector<int32_t>{2, 3}));  // two names of one value: one value
    EXPECT_EQ(EnumValues<EOutside>(), std::vector<int32_t>{5});
    EXPECT_EQ(EnumValues<ZyNetwork::EUpdateCardOP>(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(EnumValues<ZyNetwork::EUpdateItemmallOP>(),
              (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18}));
}

TEST_F(StoreTest, EveryFlowWithAHandlerNamesItsOperationsOnceRegistered) {
    LoadTables();
    CreateRoot();
    UpdateNetwork::RegisterHandlers();
    int flows = 0;
    for (int32_t f = 0; f < 256; ++f) {
        const FlowHandlerSlot* slot = FlowHandlerOf(f);
        if (!slot) continue;
        ++flows;
        SCOPED_TRACE(slot->name());
        EXPECT_TRUE(slot->Filled());
        const std::vector<int32_t>& ops = slot->Operations();
        EXPECT_FALSE(ops.empty());
        EXPECT_TRUE(std::is_sorted(ops.begin(), ops.end()));
        EXPECT_EQ(std::adjacent_find(ops.begin(), ops.end()), ops.end());
    }
    EXPECT_EQ(flows, 61);
    // A handler that reads no operation is sent the server's 0; a recorder a test fills keeps the list.
    EXPECT_EQ(FlowHandlerOf(7)->Operations(), FlowHandlerSlot::kNoOperation);
    EXPECT_EQ(FlowHandlerOf(9)->Operations(), EnumValues<ZyNetwork::EUpdateCardOP>());
    FlowHandlerSlot* cards = FlowHandlerOf(9);
    cards->Fill([](lua_State*) {});
    EXPECT_EQ(cards->Operations(), EnumValues<ZyNetwork::EUpdateCardOP>());
    cards->Fill(&ZyNetwork::UpdateCardInfo::OnUpdateCardInfo);
}

}  // namespace
