#pragma once
// The reward buff windows: window_reward_buff lists the buffs of an event record
// of type 19 with its title, time and content; window_reward_buff_item the buffs
// of one group without texts. A line (RewardBuffItem) words one buff.
#include <cstdint>
#include <memory>
#include <string>

#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/ShopCommon.h"

class RecommendActivityQueryData;
class RewardBuffQueryData;
namespace engine {
class UIText;
}  // namespace engine

class RewardBuffItem {
public:
    explicit RewardBuffItem(engine::GameObject* line);
    // No row hides the line.
    void SetData(const RewardBuffQueryData* row);
    // The wording of one buff; empty for project 12, 0 and unknown projects.
    static std::string GetText(const RewardBuffQueryData& row);
    // The amount written with "#.##": 1500 hundredths give "15", 50 give ".5", 0 nothing.
    static std::string Amount(const RewardBuffQueryData& row);

    engine::Ref<engine::GameObject> m_Line;
    engine::Ref<engine::UIText> m_Text;
};

// What both windows share: the line template and the lines made so far.
class RewardBuffList {
public:
    void Find(engine::GameObject* root, const char* templatePath);
    void Fill(int32_t group);

    ShopCommon::ClonedCells<RewardBuffItem> m_RewardBuffList;
};

class WindowRewardBuff : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void SetData();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    RewardBuffList m_Lines;
    engine::Ref<engine::UIText> m_Title, m_Time, m_Content;
};

class WindowRewardBuffItem : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void SetData();

    int32_t m_Group = 0;
    RewardBuffList m_Lines;
};
