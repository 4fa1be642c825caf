/*
 * Holds this device's player settings in members, with PlayerPrefs as the lasting copy.
 * OnInitialize fills the plain values, and a setter changes its member and stored key together.
 * The two today choices share one path: their public methods hand keys and members to TodayCheck
 * and SetToday, which stamp the server time and compare game days. These choices and the announced
 * offers are loaded on first use instead, so asking about them can also write.
 */
#include "client/store/core/GlobalPlayerSetting.h"

#include <algorithm>
#include <cstdio>

#include "client/common/Util.h"
#include "client/net/SetupText.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/store/core/DB.h"
#include "client/store/core/StoreServices.h"
#include "client/store/core/SystemDB.h"
#include "engine/core/HotPatch.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"

namespace {

// The pieces are views, so the caller's text must outlive them. An empty text still gives one
// empty piece, and a trailing separator adds one: "5,7," gives "5", "7" and "".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Rounds down before the epoch too, where plain division would round towards zero and merge two
// days into day 0. With s = -1 the result is -((1 + 86399) / 86400) = -1; with s = -86401 it is
// -2.
int64_t GameDayOf(const engine::DateTime& local) {
    const int64_t s = local.ToEpochSeconds() - SystemDB::DAILY_RESET_SECONDS;
    return s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
}

}  // namespace

void GlobalPlayerSetting::OnInitialize() {
    ZY_HOTFIX("GlobalPlayerSetting.OnInitialize");
    m_Helper = engine::PlayerPrefs::GetInt(SETTING_HELPER, 1);
    m_BGMVolume = engine::PlayerPrefs::GetFloat(SETTING_BGM_VOLUME, 0.5f);
    m_SoundVolume = engine::PlayerPrefs::GetFloat(SETTING_SOUND_VOLUME, 0.5f);
    m_DialogSpeedState = engine::PlayerPrefs::GetFloat(SETTING_DIALOG_SPEED, 0.005f);
    m_ClickedUnlockHintStr = engine::PlayerPrefs::GetString(SETTING_CLICKED_UNLOCK_HINT, "");
    m_ClickedUnlockHintSet.clear();
    // Without this test an empty string would still give one piece, which counts as 0 and would
    // mark unlock 0 as clicked.
    if (!m_ClickedUnlockHintStr.empty()) {
        for (std::string_view piece : Split(m_ClickedUnlockHintStr, ':')) {
            m_ClickedUnlockHintSet.insert(Util::ToInt(piece));  // a piece that is no number counts as 0
        }
    }
}

void GlobalPlayerSetting::InitSystem() {
    ZY_HOTFIX("GlobalPlayerSetting.InitSystem");
    if (SetupText::review == 1) return;
    QmSDKCall::API_ShowFloatingBall(m_Helper == 1 ? 1 : 0, 2);
}

void GlobalPlayerSetting::SetBGMVolume(float value) {
    ZY_HOTFIX("GlobalPlayerSetting.SetBGMVolume", value);
    m_BGMVolume = value;
    engine::PlayerPrefs::SetFloat(SETTING_BGM_VOLUME, value);
}

void GlobalPlayerSetting::SetSoundVolume(float value) {
    ZY_HOTFIX("GlobalPlayerSetting.SetSoundVolume", value);
    m_SoundVolume = value;
    engine::PlayerPrefs::SetFloat(SETTING_SOUND_VOLUME, value);
}

void GlobalPlayerSetting::SetDialogSpeed(float value) {
    ZY_HOTFIX("GlobalPlayerSetting.SetDialogSpeed", value);
    m_DialogSpeedState = value;
    engine::PlayerPrefs::SetFloat(SETTING_DIALOG_SPEED, value);
}

std::string GlobalPlayerSetting::FormatDate(const engine::DateTime& t) {
    return engine::Format("{0:D4}-{1:D2}-{2:D2} {3:D2}:{4:D2}:{5:D2}", t.year, t.month, t.day, t.hour, t.minute,
                          t.second);
}

// t is written only after the whole text has passed, so a false result leaves the caller's value
// as it was.
bool GlobalPlayerSetting::ParseDate(const std::string& text, engine::DateTime& t) {
    // Exactly "yyyy-MM-dd HH:mm:ss".
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    // Digits are checked one by one so that a sign or a space fails here, whatever TryParseInt
    // itself would accept.
    auto field = [&](size_t at, size_t n, int& out) {
        for (size_t i = at; i < at + n; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        return engine::Text::TryParseInt(std::string_view(text).substr(at, n), out);
    };
    engine::DateTime d;
    if (!field(0, 4, d.year) || !field(5, 2, d.month) || !field(8, 2, d.day) || !field(11, 2, d.hour) ||
        !field(14, 2, d.minute) || !field(17, 2, d.second))
        return false;
    // The month is tested before DaysInMonth is called with it. 2023-02-29 fails here, as that
    // February has 28 days.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > engine::DaysInMonth(d.year, d.month) ||
        d.hour > 23 || d.minute > 59 || d.second > 59)
        return false;
    t = engine::DateTime::FromEpochSeconds(d.ToEpochSeconds());  // fills the day of the week and of the year
    return true;
}

// The date is stamped for false as well, which takes it off its minimum value and so tells
// TodayCheck that nothing is left to load.
void GlobalPlayerSetting::SetToday(const char* flagKey, const char* dateKey, bool isCheck, bool& flag,
                                   engine::DateTime& date) {
    ZY_HOTFIX("GlobalPlayerSetting.SetToday", flagKey, dateKey, isCheck);
    flag = isCheck;
    engine::PlayerPrefs::SetInt(flagKey, isCheck ? 1 : 0);
    date = DB::System()->CurrentServerDateTime();
    engine::PlayerPrefs::SetString(dateKey, FormatDate(date));
}

// Loads the stored choice while date is still the minimum, then resets it if it was made on
// another game day. The setter must write the same members that flag and date refer to: after a
// reset the final return reads the new false through that reference.
bool GlobalPlayerSetting::TodayCheck(const char* flagKey, const char* dateKey, bool& flag, engine::DateTime& date,
                                     void (GlobalPlayerSetting::*setter)(bool)) {
    ZY_HOTFIX_R("GlobalPlayerSetting.TodayCheck", flagKey, dateKey);
    if (IsMin(date)) {
        engine::DateTime stored;
        if (!engine::PlayerPrefs::HasKey(flagKey) || !engine::PlayerPrefs::HasKey(dateKey) ||
            !ParseDate(engine::PlayerPrefs::GetString(dateKey), stored)) {
            (this->*setter)(false);
            return false;
        }
        flag = engine::PlayerPrefs::GetInt(flagKey, 0) == 1;
        date = stored;
    }
    const engine::DateTime now = DB::System()->CurrentServerDateTime();
    // A difference in either direction counts, so a server clock set back to an earlier game day
    // drops the choice too.
    if (GameDayOf(date) != GameDayOf(now)) (this->*setter)(false);
    return flag;
}

bool GlobalPlayerSetting::IsSkipStageCheckToday() {
    ZY_HOTFIX_R("GlobalPlayerSetting.IsSkipStageCheckToday");
    return TodayCheck(SETTING_SKIP_STAGE, SETTING_SKIP_STAGE_DATE, m_IsSkipStageCheckToday, m_SkipStageCheckDate,
                      &GlobalPlayerSetting::SetSkipStageCheckToday);
}

void GlobalPlayerSetting::SetSkipStageCheckToday(bool isCheck) {
    ZY_HOTFIX("GlobalPlayerSetting.SetSkipStageCheckToday", isCheck);
    SetToday(SETTING_SKIP_STAGE, SETTING_SKIP_STAGE_DATE, isCheck, m_IsSkipStageCheckToday, m_SkipStageCheckDate);
}

bool GlobalPlayerSetting::IsAddFriendCheckToday() {
    ZY_HOTFIX_R("GlobalPlayerSetting.IsAddFriendCheckToday");
    return TodayCheck(SETTING_ADD_FRIEND, SETTING_ADD_FRIEND_DATE, m_IsAddFriendCheckToday, m_AddFriendCheckDate,
                      &GlobalPlayerSetting::SetAddFriendCheckToday);
}

void GlobalPlayerSetting::SetAddFriendCheckToday(bool isCheck) {
    ZY_HOTFIX("GlobalPlayerSetting.SetAddFriendCheckToday", isCheck);
    SetToday(SETTING_ADD_FRIEND, SETTING_ADD_FRIEND_DATE, isCheck, m_IsAddFriendCheckToday, m_AddFriendCheckDate);
}

// Asking is what marks an offer as announced: a true result is stored at once, and the next call
// for that id gives false. With canBuy false nothing is recorded, so the hint is still due once
// the offer can be bought.
bool GlobalPlayerSetting::IsFirstPackageHint(int32_t goodsID, bool canBuy) {
    ZY_HOTFIX_R("GlobalPlayerSetting.IsFirstPackageHint", goodsID, canBuy);
    if (!m_FirstPackageLoaded) {
        m_FirstPackageLoaded = true;
        m_FirstPackageSeenHints.clear();
        if (engine::PlayerPrefs::HasKey(SETTING_FIRST_PACKAGE)) {
            const std::string stored = engine::PlayerPrefs::GetString(SETTING_FIRST_PACKAGE);
            for (std::string_view piece : Split(stored, ',')) {
                int32_t id = 0;
                // The saved text ends in a comma, so "101,205," yields an empty last piece to
                // skip.
                if (piece.empty() || !engine::Text::TryParseInt(piece, id)) continue;
                if (std::find(m_FirstPackageSeenHints.begin(), m_FirstPackageSeenHints.end(), id) ==
                    m_FirstPackageSeenHints.end())
                    m_FirstPackageSeenHints.push_back(id);
            }
        }
    }
    if (!canBuy) return false;
    if (std::find(m_FirstPackageSeenHints.begin(), m_FirstPackageSeenHints.end(), goodsID) !=
        m_FirstPackageSeenHints.end())
        return false;
    m_FirstPackageSeenHints.push_back(goodsID);
    std::string text;
    for (int32_t id : m_FirstPackageSeenHints) text += std::to_string(id) + ",";
    engine::PlayerPrefs::SetString(SETTING_FIRST_PACKAGE, text);
    return true;
}

void GlobalPlayerSetting::AddUnlockClicked(int32_t unlockID) {
    ZY_HOTFIX("GlobalPlayerSetting.AddUnlockClicked", unlockID);
    if (m_ClickedUnlockHintSet.contains(unlockID)) return;
    // The first id goes in without a separator, so clicking 12 and then 30 stores "12:30". A
    // leading colon would be read back as an extra id 0.
    if (m_ClickedUnlockHintSet.empty())
        m_ClickedUnlockHintStr = std::to_string(unlockID);
    else
        m_ClickedUnlockHintStr += ":" + std::to_string(unlockID);
    engine::PlayerPrefs::SetString(SETTING_CLICKED_UNLOCK_HINT, m_ClickedUnlockHintStr);
    m_ClickedUnlockHintSet.insert(unlockID);
}

bool GlobalPlayerSetting::HasUnlockClicked(int32_t unlockID) const {
    ZY_HOTFIX_R("GlobalPlayerSetting.HasUnlockClicked", unlockID);
    return m_ClickedUnlockHintSet.contains(unlockID);
}
