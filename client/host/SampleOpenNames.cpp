// Every name `--device open=` takes, with the opener that handles it. Open() finds a
// name here only, so a name missing from this table does not open; `zy1 --open-list`
// prints the forms below, which is what the gallery of every screen opens.
#include <string>
#include <vector>

#include "client/host/SampleOpen.h"

namespace {

// A group's opener takes the name and the first number after it.
template <bool (*Open)(const std::string&, int32_t)>
bool Grouped(const std::string& what) {
    // The opener is a template argument, so each one yields its own plain function with the
    // one-string signature the table stores, and nothing has to be captured. For "ui_star_rank:1"
    // the opener receives the name "ui_star_rank" and the number 1. Entries that list
    // SampleOpen::OpenHome directly skip this step and get the whole text, which is why a form
    // with two numbers, such as 1001:2, appears only among those.
    const SampleOpen::Parsed p = SampleOpen::Parse(what);
    // The opener's answer is passed on unchanged, so a refusal, for example when no event of the
    // kind is there, reaches the caller as false.
    return Open(p.name, p.arg);
}

// The home screen itself: it is on top when the open fires.
bool HomeItself(const std::string&) { return true; }

// The forms a look at every screen opens: the args after the colon, "" the bare name,
// ",1" the bare name and NAME:1; null for a name the look opens apart ("home").
const SampleOpen::Name kNames[] = {
    {"home", HomeItself, nullptr},
    // The home screen's shops, welfare events and pet.
    {"ui_itemmall", SampleOpen::OpenHome, "0,1,2,3"},
    {"window_itemmall", SampleOpen::OpenHome, "1101"},
    {"window_itemmallpackage", SampleOpen::OpenHome, ""},
    {"window_itemmallcurrency", SampleOpen::OpenHome, ""},
    {"ui_recharge_shop", SampleOpen::OpenHome, ""},
    {"window_recharge_reward", SampleOpen::OpenHome, ",1,2"},
    {"ui_fund", SampleOpen::OpenHome, ""},
    {"window_reward_buff", SampleOpen::OpenHome, ""},
    {"window_reward_buff_item", SampleOpen::OpenHome, ""},
    {"window_pass", SampleOpen::OpenHome, ""},
    {"window_luckytree", SampleOpen::OpenHome, ""},
    {"window_luckytree_rule", SampleOpen::OpenHome, ""},
    {"ui_squareup", SampleOpen::OpenHome, ""},
    {"ui_exchange_activity", SampleOpen::OpenHome, ""},
    {"ui_online_reward", SampleOpen::OpenHome, ""},
    {"window_daily_draw", SampleOpen::OpenHome, ""},
    {"window_dailyenergy", SampleOpen::OpenHome, ""},
    {"window_exchange", SampleOpen::OpenHome, ""},
    {"window_cat_buy", SampleOpen::OpenHome, ""},
    {"window_cat", SampleOpen::OpenHome, ",1"},
    {"window_cat_record", SampleOpen::OpenHome, ""},
    {"ui_cat", SampleOpen::OpenHome, ""},
    {"ui_cat_change", SampleOpen::OpenHome, ""},
    {"window_cat_out", SampleOpen::OpenHome, ""},
    {"window_cat_outinfo", SampleOpen::OpenHome, ""},
    {"window_cat_innerinfo", SampleOpen::OpenHome, ""},
    {"window_getway_petexterior", SampleOpen::OpenHome, ""},
    {"novice", SampleOpen::OpenHome, ""},
    {"window_novice", SampleOpen::OpenHome, ""},
    {"window_novice_teaching", SampleOpen::OpenHome, ",1"},
    // The show.
    {"ui_show", SampleOpen::OpenHome, ""},
    {"ui_show_game", SampleOpen::OpenHome, ""},
    {"ui_show_team", SampleOpen::OpenHome, ""},
    {"ui_show_shop", SampleOpen::OpenHome, ""},
    // The profile, notebook and social screens.
    {"ui_achievement", SampleOpen::OpenHome, ",1,10,20,21"},
    {"window_achievement", SampleOpen::OpenHome, ""},
    {"ui_company", SampleOpen::OpenHome, ",1"},
    {"ui_part", SampleOpen::OpenHome, ",1"},
    {"ui_ar", SampleOpen::OpenHome, ""},
    {"ui_calendar", SampleOpen::OpenHome, "0,1,2,3"},
    {"ui_bookmark", SampleOpen::OpenHome, ""},
    {"ui_step", SampleOpen::OpenHome, ""},
    {"ui_notebook", SampleOpen::OpenHome, "0,1,2"},
    {"ui_fans", SampleOpen::OpenHome, ",1"},
    {"window_fans", SampleOpen::OpenHome, ""},
    {"ui_gift", SampleOpen::OpenHome, ""},
    {"window_select_trainingtime", SampleOpen::OpenHome, ""},
    {"window_getsalary", SampleOpen::OpenHome, ""},
    {"window_mail", SampleOpen::OpenHome, ""},
    // The common windows.
    {"window_filter", SampleOpen::OpenHome, ""},
    {"window_system", SampleOpen::OpenHome, ""},
    {"window_option", SampleOpen::OpenHome, ""},
    {"window_notice", SampleOpen::OpenHome, ""},
    {"window_helper", SampleOpen::OpenHome, ""},
    {"window_changename", SampleOpen::OpenHome, ""},
    {"window_setselfinfo", SampleOpen::OpenHome, ""},
    {"window_getway", SampleOpen::OpenHome, ""},
    {"window_getway_item", SampleOpen::OpenHome, ""},
    {"window_getway_memory", SampleOpen::OpenHome, "1"},
    {"window_getway_avatar", SampleOpen::OpenHome, "1"},
    {"window_iteminfo", SampleOpen::OpenHome, "903"},
    // Cards and wishes.
    {"ui_card", SampleOpen::OpenHome, ",1,4"},
    {"ui_card_detail", SampleOpen::OpenHome, ",1001:2,1001:3"},
    {"ui_card_event", SampleOpen::OpenHome, ""},
    {"window_card_discuss", SampleOpen::OpenHome, ""},
    {"window_card_report", SampleOpen::OpenHome, ""},
    {"ui_wish", SampleOpen::OpenHome, ""},
    {"ui_puzzle_gacha", SampleOpen::OpenHome, ",1,2,3"},
    {"ui_wish_shop", SampleOpen::OpenHome, ""},
    // The story map and its stages.
    {"ui_map", SampleOpen::OpenHome, "0,1,2"},
    {"ui_op", SampleOpen::OpenHome, ""},
    {"DialogScene", SampleOpen::OpenHome, "1001,1101,1201,1203,1204,1301,1402"},
    {"walkscene", SampleOpen::OpenHome, ""},
    {"window_staramount_reward", SampleOpen::OpenHome, "1"},
    {"window_collection_item", SampleOpen::OpenHome, "1001"},
    {"window_map", SampleOpen::OpenHome, "1003,1002"},
    {"window_getitem", SampleOpen::OpenHome, "1002"},
    {"ui_mainstage", SampleOpen::OpenHome, "1003"},
    {"ui_cooperation", SampleOpen::OpenHome, "1003"},
    {"ui_mainstage_performance", SampleOpen::OpenHome, "1002"},
    {"ui_mainstage_end", SampleOpen::OpenHome, "1002"},
    {"ui_mainstage_music", SampleOpen::OpenHome, "1004"},
    {"ui_mainstage_combo", SampleOpen::OpenHome, "1003"},
    {"ui_mainstage_selection", SampleOpen::OpenHome, "1002"},
    {"ui_mainstage_option", SampleOpen::OpenHome, "2002"},
    {"ui_mainstage_random", SampleOpen::OpenHome, "5801"},
    {"ui_mainstage_bulletscreen", SampleOpen::OpenHome, "1102"},
    // The routes.
    {"ui_storyroad", Grouped<&SampleOpen::OpenRoute>, ""},
    {"window_selectchar", Grouped<&SampleOpen::OpenRoute>, ",1"},
    {"window_selectend", Grouped<&SampleOpen::OpenRoute>, ",1"},
    {"window_mindtest", Grouped<&SampleOpen::OpenRoute>, ""},
    // The events.
    {"ui_plotactivity_select", Grouped<&SampleOpen::OpenEvent>, ""},
    {"ui_plotactivity", Grouped<&SampleOpen::OpenEvent>, ""},
    {"ui_plotactivity_partner", Grouped<&SampleOpen::OpenEvent>, ""},
    {"ui_plotactivity_memory", Grouped<&SampleOpen::OpenEvent>, ""},
    {"ui_plotactivity_shop", Grouped<&SampleOpen::OpenEvent>, ""},
    {"window_plotactivity_rank", Grouped<&SampleOpen::OpenEvent>, ""},
    {"window_plotactivity_branch", Grouped<&SampleOpen::OpenEvent>, ""},
    {"ui_complexactivity", Grouped<&SampleOpen::OpenEvent>, ""},
    {"window_complexactivity_event", Grouped<&SampleOpen::OpenEvent>, ""},
    {"window_complexactivity_extra", Grouped<&SampleOpen::OpenEvent>, ""},
    {"window_complexactivity_mail", Grouped<&SampleOpen::OpenEvent>, ""},
    {"window_complexactivity_shop", Grouped<&SampleOpen::OpenEvent>, ""},
    {"window_complexactivity_rank", Grouped<&SampleOpen::OpenEvent>, ""},
    {"ui_scoreactivity", Grouped<&SampleOpen::OpenEvent>, ""},
    {"window_scoreactivity_reward", Grouped<&SampleOpen::OpenEvent>, ""},
    {"window_scoreactivity_rank", Grouped<&SampleOpen::OpenEvent>, ""},
    {"ui_missionactivity", Grouped<&SampleOpen::OpenEvent>, ""},
    {"window_missionactivity_reward", Grouped<&SampleOpen::OpenEvent>, ""},
    // The tour concert and the star arena.
    {"ui_tourconcert", Grouped<&SampleOpen::OpenTour>, ""},
    {"window_tourconcert", Grouped<&SampleOpen::OpenTour>, ""},
    {"ui_tourconcert_team", Grouped<&SampleOpen::OpenTour>, ""},
    {"ui_tourconcert_performance", Grouped<&SampleOpen::OpenTour>, ""},
    {"ui_tourconcert_end", Grouped<&SampleOpen::OpenTour>, ",1"},
    {"ui_tourconcert_protect", Grouped<&SampleOpen::OpenTour>, ""},
    {"ui_tourconcert_dispatch", Grouped<&SampleOpen::OpenTour>, ""},
    {"ui_tourconcert_shop", Grouped<&SampleOpen::OpenTour>, ""},
    {"ui_star", Grouped<&SampleOpen::OpenTour>, ""},
    {"ui_star_team", Grouped<&SampleOpen::OpenTour>, ""},
    {"ui_star_rank", Grouped<&SampleOpen::OpenTour>, ",1"},
    {"ui_star_history", Grouped<&SampleOpen::OpenTour>, ""},
    {"window_starrank", Grouped<&SampleOpen::OpenTour>, ""},
    {"ui_star_shop", Grouped<&SampleOpen::OpenTour>, ""},
    {"ui_star_performance", SampleOpen::OpenHome, ""},
    // New voice.
    {"ui_newvoice", Grouped<&SampleOpen::OpenNewVoice>, ""},
    {"newvoice_room", SampleOpen::OpenHome, ""},
    {"ui_newvoice_room", Grouped<&SampleOpen::OpenNewVoice>, ""},
    {"ui_newvoice_cooperation", Grouped<&SampleOpen::OpenNewVoice>, ""},
    {"ui_newvoice_team", Grouped<&SampleOpen::OpenNewVoice>, ""},
    {"ui_newvoice_performance", Grouped<&SampleOpen::OpenNewVoice>, ""},
    {"ui_newvoice_shop", Grouped<&SampleOpen::OpenTour>, ""},
    // The phone.
    {"ui_phone", Grouped<&SampleOpen::OpenPhone>, "0,1,2,3,4,5,10,11"},
    {"LineSystem", Grouped<&SampleOpen::OpenPhone>, ",4,6,7,5001"},
    {"PhoneSystem", Grouped<&SampleOpen::OpenPhone>, ",3,5005"},
    {"window_line", Grouped<&SampleOpen::OpenPhone>, ""},
    {"window_phone", Grouped<&SampleOpen::OpenPhone>, ""},
    {"window_out_door", Grouped<&SampleOpen::OpenPhone>, ""},
    {"window_live_change", Grouped<&SampleOpen::OpenPhone>, ""},
    {"window_live", Grouped<&SampleOpen::OpenLive>, ""},
    {"LiveScene", Grouped<&SampleOpen::OpenLive>, ",3"},
    // Dating and outings.
    {"ui_date", Grouped<&SampleOpen::OpenDate>, ""},
    {"window_date", Grouped<&SampleOpen::OpenDate>, ""},
    {"ui_outdoor", Grouped<&SampleOpen::OpenDate>, ""},
};

}  // namespace

// The span looks straight into the static table, so nothing is copied and it stays valid for as
// long as the program runs. Entries come in table order with "home" first. That entry's forms
// pointer is null, so a caller that reads forms must test it before treating it as text, as
// Forms() does.
std::span<const SampleOpen::Name> SampleOpen::Names() { return kNames; }

// Turns the table into the texts that can be passed to open, in table order, by splitting each
// entry's list at its commas. "0,1,2,3" for ui_itemmall gives four texts, ui_itemmall:0 to
// ui_itemmall:3, and no bare name; ",1,2" for window_recharge_reward gives the bare name, then :1
// and :2. Nothing is opened or checked here, so whether a form works is known only once its opener
// runs.
std::vector<std::string> SampleOpen::Forms() {
    std::vector<std::string> out;
    for (const Name& n : kNames) {
        // Null and "" mean different things: null leaves the entry out, while "" still yields one
        // form, the bare name. The test must stay ahead of the next line, since building a
        // std::string from a null pointer is undefined behaviour.
        if (!n.forms) continue;
        const std::string forms = n.forms;
        size_t start = 0;
        // The exit sits in the middle of the body, so the loop runs at least once for every list.
        // A condition such as start < forms.size() would skip the empty list and lose every screen
        // that is opened by its bare name alone.
        while (true) {
            const size_t comma = forms.find(',', start);
            // The last piece has no comma after it, so it takes the rest of the text. For
            // ",1,10,20,21" the first comma is at 0 and the piece is empty; then start 1 with the
            // comma at 2 gives "1", start 3 with the comma at 5 gives "10", start 6 with the comma
            // at 8 gives "20", and start 9 finds no comma and gives "21".
            const std::string arg = forms.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // An empty piece stands for the bare name and gets no colon. Only commas split the
            // list, so a colon inside a piece survives: "1001:2" under ui_card_detail becomes
            // ui_card_detail:1001:2.
            out.push_back(arg.empty() ? n.name : std::string(n.name) + ":" + arg);
            // This test comes after the push, so the final piece is kept before the loop ends.
            if (comma == std::string::npos) break;
            // Steps over the comma. The new start is at most the length of the text, which substr
            // accepts, so a list ending in a comma would give one more empty piece, the bare name,
            // and not an exception.
            start = comma + 1;
        }
    }
    // The list is built afresh on each call and belongs to the caller. Repeated forms would be
    // kept, since nothing here removes duplicates; a new table row shows up here without further
    // changes, provided its forms are not null.
    return out;
}
