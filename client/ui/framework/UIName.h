#pragma once
// The names of every screen and window. A member's name is its template's asset
// name and the name of the object made from it, so screens and windows are told
// apart by object name. Names beginning with ui_ are full screens, window_ pop-up
// windows; element_text is a template of another kind.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UIName {
public:
    enum class EUI : int32_t {
        ui_menu = 0, ui_map = 1, ui_cooperation = 2, ui_mainstage = 3,
        ui_mainstage_performance = 4, ui_mainstage_selection = 5, ui_mainstage_option = 6, ui_mainstage_random = 7,
        ui_mainstage_combo = 8, ui_mainstage_music = 9, ui_mainstage_bulletscreen = 10, ui_mainstage_end = 11,
        ui_card = 12, ui_card_detail = 13, ui_card_event = 14, ui_phone = 15,
        ui_cat = 16, ui_cat_change = 17, ui_cat_layout = 18, ui_wish = 19,
        ui_wish_performance = 20, ui_wish_shop = 21, ui_star = 22, ui_star_performance = 23,
        ui_star_rank = 24, ui_star_shop = 25, ui_star_history = 26, ui_star_team = 27,
        ui_show = 28, ui_show_game = 29, ui_show_team = 30, ui_show_end = 31,
        ui_show_shop = 32, ui_notebook = 33, ui_itemmall = 34, ui_outdoor = 35,
        ui_calendar = 36, ui_part = 37, ui_date = 38, ui_fans = 39,
        ui_achievement = 40, ui_complexactivity = 41, ui_complexactivity_select = 42, ui_squareup = 43,
        ui_ar = 44, ui_company = 45, ui_tourconcert = 46, ui_tourconcert_protect = 47,
        ui_tourconcert_shop = 48, ui_tourconcert_performance = 49, ui_tourconcert_team = 50, ui_tourconcert_dispatch = 51,
        ui_tourconcert_end = 52, ui_wish_limitinfo = 53, ui_wish_allinfo = 54, ui_recharge_shop = 55,
        ui_newvoice = 56, ui_newvoice_cooperation = 57, ui_newvoice_performance = 58, ui_newvoice_performance_end = 59,
        ui_newvoice_room = 60, ui_newvoice_shop = 61, ui_newvoice_team = 62, ui_op = 63,
        ui_plotactivity = 64, ui_plotactivity_select = 65, ui_plotactivity_memory = 66, ui_plotactivity_partner = 67,
        ui_plotactivity_shop = 68, ui_gift = 69, ui_storyroad = 70, ui_bookmark = 71,
        ui_step = 72, ui_fund = 73, ui_exchange_activity = 74, ui_scoreactivity_select = 75,
        ui_missionactivity_select = 76, ui_puzzle_gacha = 77, ui_online_reward = 78, window_loading = 79,
        window_check = 80, window_check_with_toggle = 81, window_map = 82, window_option = 83,
        window_getway = 84, window_getway_item = 85, window_selectchar = 86, window_selectend = 87,
        window_date = 88, window_phone = 89, window_line = 90, window_fans = 91,
        window_getitem = 92, window_starrank = 93, window_itemmall = 94, window_itemmallpackage = 95,
        window_itemmallcurrency = 96, window_mail = 97, window_scoreactivity = 98, window_scoreactivity_reward = 99,
        window_scoreactivity_rank = 100, window_missionactivity = 101, window_missionactivity_reward = 102, window_complexactivity_event = 103,
        window_complexactivity_mail = 104, window_complexactivity_reward = 105, window_complexactivity_shop = 106, window_complexactivity_extra = 107,
        window_complexactivity_rank = 108, window_wish_selectcurrency = 109, window_recharge_reward = 110, window_cat = 111,
        window_cat_out = 112, window_cat_outinfo = 113, window_cat_innerinfo = 114, window_cat_buy = 115,
        window_cat_record = 116, window_changename = 117, window_favor_lv = 118, window_favor_value = 119,
        window_lvup = 120, window_achievement = 121, window_getway_memory = 122, window_live = 123,
        window_notice = 124, window_system = 125, window_select_trainingtime = 126, window_getsalary = 127,
        window_novice = 128, window_novice_teaching = 129, window_setselfinfo = 130, window_exchange = 131,
        window_tourconcert = 132, window_filter = 133, window_live_change = 134, window_screenhint = 135,
        window_dailyenergy = 136, window_helper = 137, window_staramount_reward = 138, window_mindtest = 139,
        window_out_door = 140, window_pass = 141, window_luckytree = 142, window_luckytree_reward = 143,
        window_luckytree_rule = 144, window_reward_buff = 145, window_reward_buff_item = 146, window_plotactivity_select = 147,
        window_plotactivity_rank = 148, window_plotactivity_branch = 149, window_getcard = 150, window_getway_avatar = 151,
        window_getway_petexterior = 152, window_getallmail = 153, window_collection_item = 154, window_card_discuss = 155,
        window_card_report = 156, window_check_item = 157, window_daily_draw = 158, window_iteminfo = 159,
        window_layoutinfo = 160, window_layoutinfo_all = 161, window_getway_furniture = 162, window_gm = 163,
        element_text = 164,
    };
    static constexpr int32_t Count = 165;

    // The member name of a value; empty for a number that is no member.
    static std::string_view GetUIName(EUI eui) { return GetUIName(static_cast<int32_t>(eui)); }
    static std::string_view GetUIName(int32_t eui);
    // The member of that name, or -1.
    static int32_t IndexOf(std::string_view name);

    // True for the screens ui_phone (15) to ui_op (63): pushing one of them
    // removes the card list and card detail screens from the stack.
    static bool CheckMutualExclusion(std::string_view name);
    // "ui_card_detail" then "ui_card" when CheckMutualExclusion holds, else empty.
    static std::vector<std::string> GetMutualExclusion(std::string_view name);
};

namespace ZyUI {
using ::UIName;
}  // namespace ZyUI
