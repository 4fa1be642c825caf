/*
 * Files chats under the character kind and number of their table row, so a chat without a row is
 * neither stored nor found. UpsertLine finds or creates the record, overwrites its state, updates
 * the wait list and then records the answers. The wait list holds ids of chats not yet started,
 * and the chat in progress of each character is kept in a separate map, so taking a chat out of
 * its list changes neither. GetNowLineDataOfEachType combines the lists with that map to choose
 * what to show for a character.
 */
#include "client/store/social/LineDB.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/MissingRowLog.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

const LineQueryRow* LineRow(int32_t id) {
    const LineQueryTable* table = QueryDB::Line();
    return table ? table->GetDataByID(id) : nullptr;
}

// A null list is accepted so that callers can pass on a failed lookup unchecked.
LineDataPtr FindIn(const LineDB::LineList* list, int32_t id) {
    if (!list) return nullptr;
    for (const LineDataPtr& line : *list)
        if (line->m_Id == id) return line;
    return nullptr;
}

template <class Pred>
LineDataPtr Newest(const LineDB::LineList& list, Pred keep) {
    LineDataPtr pick;
    int32_t best = 0;
    for (const LineDataPtr& line : list) {
        // With >= a later chat wins a tie: times 40, 70, 70 pick the third, or the second when
        // keep rejects the third. Since best starts at 0, a time of 0 still qualifies.
        if (line->m_GetTime >= best && keep(*line)) {
            pick = line;
            best = line->m_GetTime;
        }
    }
    return pick;
}

}  // namespace

LineData::LineData(int32_t id) : m_Id(id), m_Data(LineRow(id)) {}

void LineData::SetSelect(int32_t id, int32_t select) {
    ZY_HOTFIX("LineData.SetSelect", id, select);
    // The first answer of a group stands. UpsertLine may therefore pass the same answers again
    // without raising m_EndSelect.
    if (std::any_of(m_Selects.begin(), m_Selects.end(), [id](const SelectGroup& s) { return s.m_ID == id; })) return;
    m_Selects.emplace_back(id, select);
    ++m_EndSelect;
}

LineDataPtr LineDB::GetLineByID(int32_t id) const {
    ZY_HOTFIX_R("LineDB.GetLineByID", id);
    const LineQueryRow* row = LineRow(id);
    if (!row) return nullptr;
    const CharLines* chars = m_HaveLines.Find(row->m_CharType);
    return FindIn(chars ? chars->Find(row->m_TypeID) : nullptr, id);
}

bool LineDB::IsNowReadingLine(int32_t id) const {
    ZY_HOTFIX_R("LineDB.IsNowReadingLine", id);
    return m_nowReadingLine && m_nowReadingLine->m_Id == id;
}

bool LineDB::SetNowReadingLine(int32_t id) {
    ZY_HOTFIX_R("LineDB.SetNowReadingLine", id);
    LineDataPtr line = GetLineByID(id);
    if (!line) return false;
    // Holding the record itself keeps the chat readable after RemoveLine drops it from its list.
    m_nowReadingLine = std::move(line);
    return true;
}

void LineDB::UpsertLine(const UpsertLineArg& arg) {
    ZY_HOTFIX("LineDB.UpsertLine", arg.ID);
    const LineQueryRow* row = LineRow(arg.ID);
    if (!row) return;
    // Indexing creates missing kind and character entries; with the row check above, an unknown id
    // leaves none behind.
    LineList& list = m_HaveLines[row->m_CharType][row->m_TypeID];
    LineDataPtr line = FindIn(&list, arg.ID);
    if (!line) {
        line = std::make_shared<LineData>(arg.ID);
        list.push_back(line);
        // The notice gets the shared record before its times and flags are written below, so they
        // show up in it later.
        if (arg.IsNew && row->m_SendState == 0) {
            LineMessagePacket packet;
            packet.LineData = line;
            MessageCenter::AddMessage(EMessageType::eMT_LineMessage, packet);
        }
    }
    line->m_IsPost = arg.IsPost;
    line->m_GetTime = arg.GetTime;
    line->m_RepeatTime = arg.RepeatTimes;
    line->m_IsFinish = arg.IsFinish;
    UpdateWaitData(row, arg.ID, arg.IsPost);
    for (const ::SelectGroup& select : arg.SelectGroup) line->SetSelect(select.m_ID, select.m_Select);
}

void LineDB::UpdateWaitData(const LineQueryRow* row, int32_t id, bool isPost) {
    ZY_HOTFIX("LineDB.UpdateWaitData", row, id, isPost);
    if (!row) return;
    auto it = std::find(m_WaitData.begin(), m_WaitData.end(), id);
    if (isPost) {
        if (it != m_WaitData.end()) m_WaitData.erase(it);
        return;
    }
    // An id already waiting stops here, so repeated updates neither list it twice nor show the
    // message again.
    if (it != m_WaitData.end()) return;
    // The id is listed before the checks below: with no UI on top or no character row, only the
    // message is lost.
    m_WaitData.push_back(id);
    if (row->m_SendState == 0 || !UIManager::GetTopUI()) return;
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* character = chars ? chars->GetDataByGroupID(row->m_CharType, row->m_TypeID) : nullptr;
    if (!character) {
        engine::Debug::LogWarning(engine::Format("UpdateWaitData: no character of line {0}", id));
        return;
    }
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                     engine::Format(Util::GetTextIndex(ETextIndex::eTI_9556_AddMsg), character->m_Name));
}

void LineDB::RemoveLine(int32_t id) {
    ZY_HOTFIX("LineDB.RemoveLine", id);
    const LineQueryRow* row = LineRow(id);
    if (!row) {
        if (MissingRowLog::Once("RemoveLine", id))
            engine::Debug::LogError(engine::Format("RemoveLine No line({0}) query data", id));
        return;
    }
    CharLines* chars = m_HaveLines.Find(row->m_CharType);
    LineList* list = chars ? chars->Find(row->m_TypeID) : nullptr;
    if (!list) return;
    std::erase_if(*list, [id](const LineDataPtr& line) { return line->m_Id == id; });
    if (!list->empty()) return;
    // The list pointer leads into chars, and chars into m_HaveLines, so neither may be used once
    // its entry is removed. Going from the inside out keeps to that.
    chars->Remove(row->m_TypeID);
    if (chars->empty()) m_HaveLines.Remove(row->m_CharType);
}

void LineDB::UpsertLining(ECharType charType, int32_t typeID, int32_t lineID) {
    ZY_HOTFIX("LineDB.UpsertLining", charType, typeID, lineID);
    // Replaces the character's earlier chat in progress; a lineID of 0 reads back as none.
    GetOrNewLiningDict(charType).Set(typeID, lineID);
}

LineDB::LineList LineDB::GetNowLineDataOfEachType() const {
    ZY_HOTFIX_R("LineDB.GetNowLineDataOfEachType");
    LineList current;
    for (const auto& [charType, chars] : m_HaveLines) {
        for (const auto& [typeID, list] : chars) {
            LineDataPtr pick;
            if (const int32_t lining = GetLiningID(charType, typeID); lining != 0) {
                pick = FindIn(&list, lining);
            } else {
                // An unfinished chat wins over a newer finished one: unfinished at 50 beats
                // finished at 90.
                pick = GetNewestNonFinish(list);
                if (!pick) pick = GetNewest(list);
            }
            if (pick) current.push_back(std::move(pick));
        }
    }
    return current;
}

std::vector<const LineQueryRow*> LineDB::GetPostLineListByType(int32_t type) const {
    ZY_HOTFIX_R("LineDB.GetPostLineListByType", type);
    std::vector<const LineQueryRow*> rows;
    if (type < 0 || type > static_cast<int32_t>(ELineType::eLG_Normal)) return rows;
    // Works from ids and table rows alone, so a chat that RemoveLine took out but left waiting is
    // still returned.
    for (int32_t id : m_WaitData) {
        const LineQueryRow* row = LineRow(id);
        if (row && (type == 0 || static_cast<int32_t>(row->m_Type) == type)) rows.push_back(row);
    }
    return rows;
}

const LineDB::LineList* LineDB::GetLineList(int32_t id) const {
    ZY_HOTFIX_R("LineDB.GetLineList", id);
    const LineQueryRow* row = LineRow(id);
    if (!row) {
        if (MissingRowLog::Once("GetLineList", id))
            engine::Debug::LogError(engine::Format("GetLineList No line({0}) query data", id));
        return nullptr;
    }
    const CharLines* chars = m_HaveLines.Find(row->m_CharType);
    return chars ? chars->Find(row->m_TypeID) : nullptr;
}

LineDB::LineList* LineDB::GetOrNewLineList(int32_t id) {
    ZY_HOTFIX_R("LineDB.GetOrNewLineList", id);
    const LineQueryRow* row = LineRow(id);
    if (!row) {
        if (MissingRowLog::Once("GetLineList", id))
            engine::Debug::LogError(engine::Format("GetLineList No line({0}) query data", id));
        return nullptr;
    }
    // Creates an empty list for a character without chats, where GetLineList gives nothing.
    // GetNowLineDataOfEachType finds no chat in such a list and skips the character.
    return &m_HaveLines[row->m_CharType][row->m_TypeID];
}

const LineDB::CharLining* LineDB::GetLiningDict(ECharType charType) const {
    ZY_HOTFIX_R("LineDB.GetLiningDict", charType);
    return m_LiningDict.Find(charType);
}

LineDB::CharLining& LineDB::GetOrNewLiningDict(ECharType charType) { return m_LiningDict[charType]; }

int32_t LineDB::GetLiningID(ECharType charType, int32_t typeID) const {
    ZY_HOTFIX_R("LineDB.GetLiningID", charType, typeID);
    const CharLining* lining = m_LiningDict.Find(charType);
    const int32_t* id = lining ? lining->Find(typeID) : nullptr;
    // Zero stands for a missing kind, a missing character and a stored zero alike.
    return id ? *id : 0;
}

LineDataPtr LineDB::GetNewestNonFinish(const LineList& list) {
    ZY_HOTFIX_SR("LineDB.GetNewestNonFinish", &list);
    return Newest(list, [](const LineData& line) { return !line.m_IsFinish; });
}

LineDataPtr LineDB::GetNewest(const LineList& list) {
    ZY_HOTFIX_SR("LineDB.GetNewest", &list);
    return Newest(list, [](const LineData&) { return true; });
}
