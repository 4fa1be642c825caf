#pragma once
// The player's device-side choices, kept in the stored settings of this
// device (not of the account): volumes, dialog speed, the SDK's floating ball,
// two not-show-again-today choices, the first-package offers already
// announced and the unlock hints already clicked. Each change is written at
// once; the first use in a scene creates the singleton, which reads the keys
// again (it does not survive scene loads; the settings hold everything).
//
// A today choice lapses when the game day (the local date of the server time
// minus 5 hours) differs from the day it was made on, so one made at 23:00
// still holds at 04:59 and lapses at 05:00, also when days were skipped.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "client/common/ComponentSingleton.h"
#include "engine/core/DateTime.h"

class GlobalPlayerSetting : public ComponentSingleton<GlobalPlayerSetting> {
public:
    static constexpr const char* SETTING_HELPER = "SETTING_HELPER";
    static constexpr const char* SETTING_BGM_VOLUME = "BGMVolume";
    static constexpr const char* SETTING_SOUND_VOLUME = "SoundVolume";
    static constexpr const char* SETTING_DIALOG_SPEED = "SETTING_DIALOG_SPEED";
    static constexpr const char* SETTING_SKIP_STAGE = "SETTING_SKIP_STAGE";
    static constexpr const char* SETTING_SKIP_STAGE_DATE = "SETTING_SKIP_STAGE_DATE";
    static constexpr const char* SETTING_ADD_FRIEND = "SETTING_ADD_FRIEND";
    static constexpr const char* SETTING_ADD_FRIEND_DATE = "SETTING_ADD_FRIEND_DATE";
    static constexpr const char* SETTING_CLICKED_UNLOCK_HINT = "SETTING_CLICKED_UNLOCK_HINT";
    static constexpr const char* SETTING_FIRST_PACKAGE = "FirstPackage";

    int32_t Helper() const { return m_Helper; }
    // Shows or hides the SDK's floating ball by Helper, except in a review build.
    void InitSystem();

    float BGMVolume() const { return m_BGMVolume; }
    void SetBGMVolume(float value);
    float SoundVolume() const { return m_SoundVolume; }
    void SetSoundVolume(float value);
    float DialogSpeed() const { return m_DialogSpeedState; }
    void SetDialogSpeed(float value);

    bool IsSkipStageCheckToday();
    void SetSkipStageCheckToday(bool isCheck);
    bool IsAddFriendCheckToday();
    void SetAddFriendCheckToday(bool isCheck);

    // True once per goods id: the first time an offer that can be bought now
    // is asked about (the item mall's CheckCanBuy of the shelf entry).
    bool IsFirstPackageHint(int32_t goodsID, bool canBuy);

    void AddUnlockClicked(int32_t unlockID);
    bool HasUnlockClicked(int32_t unlockID) const;

    // The fixed text form of a today choice's date ("2024-07-02 09:05:03"); parse
    // gives false for anything else.
    static std::string FormatDate(const engine::DateTime& t);
    static bool ParseDate(const std::string& text, engine::DateTime& t);

    int32_t m_Helper = 1;
    float m_BGMVolume = 0.5f;
    float m_SoundVolume = 0.5f;
    float m_DialogSpeedState = 0.005f;
    bool m_IsSkipStageCheckToday = false;
    engine::DateTime m_SkipStageCheckDate = MinDate();
    bool m_IsAddFriendCheckToday = false;
    engine::DateTime m_AddFriendCheckDate = MinDate();
    bool m_FirstPackageLoaded = false;
    std::vector<int32_t> m_FirstPackageSeenHints;  // in the order announced
    std::set<int32_t> m_ClickedUnlockHintSet;
    std::string m_ClickedUnlockHintStr;

protected:
    void OnInitialize() override;

private:
    static engine::DateTime MinDate() { return engine::DateTime{1, 1, 1, 0, 0, 0, 0, 1, 1}; }
    static bool IsMin(const engine::DateTime& t) { return t.year == 1 && t.month == 1 && t.day == 1 && t.hour == 0 && t.minute == 0 && t.second == 0; }
    bool TodayCheck(const char* flagKey, const char* dateKey, bool& flag, engine::DateTime& date, void (GlobalPlayerSetting::*setter)(bool));
    void SetToday(const char* flagKey, const char* dateKey, bool isCheck, bool& flag, engine::DateTime& date);
};
