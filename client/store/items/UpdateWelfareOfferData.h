#pragma once
// The flows of the welfare offers whose definitions the welfare store keeps:
// flow 54, growth funds and passes ("FundInfo"); flow 57, exchange activities
// ("ExchangeActivityInfo"); flow 70, puzzle gachas ("PuzzleGachaInfo").
#include <cstdint>
#include <memory>
#include <string>

struct lua_State;
class FundQueryData;
class PassQueryData;
class ExchangeQueryData;
class PuzzleGachaQueryData;

namespace ZyNetwork {
enum class EUpdateFundOP : int32_t {
    eUFOP_None = 0,
    eUFOP_UpdateFund = 1,
    eUFOP_RewardFund = 2,
    eUFOP_UpdatePass = 3,
    eUFOP_RewardPassFund = 4,
    eUFOP_ClearFundQueryData = 5,
    eUFOP_UpdateFundQueryData = 6,
    eUFOP_ClearPassQueryData = 7,
    eUFOP_UpdatePassQueryData = 8,
};
enum class EUpdateExchangeActivityOP : int32_t {
    eUEAOP_None = 0,
    eUEAOP_UpdateExchangeActivity = 1,
    eUEAOP_RewardExchangeActivity = 2,
    eUEAOP_ClearExchangeQueryData = 3,
    eUEAOP_UpdateExchangeQueryData = 4,
};
enum class EUpdatePuzzleGachaOP : int32_t {
    eUPG_UpdatePuzzleGacha = 0,
    eUPG_RemovePuzzleGacha = 1,
    eUPG_ClearPuzzleGachaQueryData = 2,
    eUPG_UpdatePuzzleGachaQueryData = 3,
};
}  // namespace ZyNetwork

// Operation 1 then refresh 129, operation 3 then 130.
class UpdateFundData {
public:
    static void OnUpdateFundData(lua_State* L);
    static void GetFundData(lua_State* L);
    static void GetPassData(lua_State* L);
    static void GetFundQueryData(lua_State* L);
    static void GetPassQueryData(lua_State* L);
    static std::shared_ptr<FundQueryData> ReadFundQueryData(lua_State* L);
    static std::shared_ptr<PassQueryData> ReadPassQueryData(lua_State* L);
    static std::string OperatorName(int32_t op);
};

// Operation 1 then refresh 137.
class UpdateExchangeActivityData {
public:
    static void OnUpdateExchangeActivityData(lua_State* L);
    static void GetExchangeActivityData(lua_State* L);
    static void GetExchangeQueryData(lua_State* L);
    static std::shared_ptr<ExchangeQueryData> ReadExchangeQueryData(lua_State* L);
    static std::string OperatorName(int32_t op);
};

// No refresh: the puzzle screen reads the store when its draw ends.
class UpdatePuzzleGachaData {
public:
    static void OnUpdatePuzzleGachaData(lua_State* L);
    static void GetPuzzleGachaData(lua_State* L);
    static void GetRemovePuzzleGacha(lua_State* L);
    static void GetPuzzleGachaQueryData(lua_State* L);
    static std::shared_ptr<PuzzleGachaQueryData> ReadPuzzleGachaQueryData(lua_State* L);
};
