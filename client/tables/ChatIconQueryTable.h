#pragma once
// Chat stickers of the new-voice room.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "engine/core/OrderedMap.h"

class ChatIconQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ChatIconQueryRow";

    int32_t m_Id = 0;
    std::string m_Icon;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class ChatIconQueryTable : public IQueryTable<ChatIconQueryRow> {
public:
    static constexpr std::string_view TypeName = "ChatIconQueryTable";
    ChatIconQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ChatIcon"; }
    std::string_view GetTableName() const override { return "聊天圖示表"; }

    // The id index, then the sticker dictionary; that is built only when the id
    // index build succeeded.
    bool RuntimeInitQueryTable() override;

    // Sticker id -> icon name, in table order.
    const engine::OrderedMap<int32_t, std::string>& AllChatIcon() const { return m_AllChatIcon; }

private:
    engine::OrderedMap<int32_t, std::string> m_AllChatIcon;
};
