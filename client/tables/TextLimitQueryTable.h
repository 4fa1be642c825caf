#pragma once
// Banned words of the texts players type.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class TextLimitQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "TextLimitQueryRow";

    int32_t m_ID = 0;
    std::string m_Text;
    int32_t m_IsNamyOnly = 0;

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class TextLimitQueryTable : public IQueryTable<TextLimitQueryRow> {
public:
    static constexpr std::string_view TypeName = "TextLimitQueryTable";
    TextLimitQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_BindText"; }
    std::string_view GetTableName() const override { return "禁用訊息表"; }

    // Whether the text holds any non-empty banned word, name-only words included
    // (exact, case-sensitive). An empty text gives false.
    bool CheckTextLimit(std::string_view text) const;
    // The text with every banned word that is not name-only replaced, row by row
    // in table order, by a run of characters of its length drawn at random from
    // `replaceText` (from ReplaceText when that is empty). A word equal to
    // `replaceText`, or longer than the text, is skipped.
    std::string FixTextLimit(std::string_view text, std::string_view replaceText) const;

    // The default replacement characters.
    const std::string ReplaceText = "!@#$%^&*()_+|-=[]{}<>?/";
};
