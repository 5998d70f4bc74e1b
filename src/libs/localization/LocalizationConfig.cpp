/*
 * Supplies the game's texts from two sources: a table compiled into the program and a JSON file
 * that can take its place. load() tries the file first, has parse() turn it into records and falls
 * back to a copy of the built-in table. The two sources are never merged, so a caller works with
 * one or the other as a whole. find() stands apart from this path and looks only in the built-in
 * table.
 */
#include "engine/core/base/JsonReader.h"
#include "libs/localization/LocalizationConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"

namespace vex {

// The table is built on the first call and then shared, so the returned reference and pointers
// into it stay good until the program's statics are destroyed. Being const, it can be read by
// several callers without copying.
const std::map<std::string, LocalizedText>& LocalizationConfig::table() {
    // Each record is filled by position, English first and Chinese second, so swapping the two
    // strings compiles but swaps the languages. A key may stand here once: a map keeps a single
    // record per key and drops a repeated one without an error. The values of "font" and "fontTTF"
    // are not texts to show but font keys, which LocalizationManager::getFont looks up in its font
    // list, so a value changed here needs an entry there.
    static const std::map<std::string, LocalizedText> texts = {
        {"addFriend", {"Add Friends", "添加好友"}},
        {"appRestart", {"Restart", "重启"}},
        {"appRestartTip", {"The update is installed. Restart the game to use it.", "更新已安装，请重启游戏。"}},
        {"appRestartTitle", {"Restart", "重启游戏"}},
        {"appUpdateTip", {"A new version of the game is available. Please update.", "有新版本可用，请更新。"}},
        {"appUpdateTitle", {"Update", "更新"}},
        {"arrowsetting_descrip", {"Turn any animal into a line animal.", "把任意动物变成直线动物。"}},
        {"asklives", {"Ask for Lives", "索要体力"}},
        {"baggage", {"Bag", "背包"}},
        {"bottle_tip", {"Fill the bottle to catch the fish!", "装满瓶子来抓鱼！"}},
        {"bubble_descrip", {"Match next to a bubble to pop it.", "在泡泡旁消除来打破它。"}},
        {"bubble_name", {"Bubble", "泡泡"}},
        {"buy_descrip", {"Buy more to keep playing!", "购买更多继续游戏！"}},
        {"cabbage_descrip", {"Match next to the cabbage to collect it.", "在白菜旁消除来收集它。"}},
        {"cabbage_name", {"Cabbage", "白菜"}},
        {"complete", {"Complete", "完成"}},
        {"crossmatch_descrip", {"Match in a cross to make a cross animal.", "十字消除得到十字动物。"}},
        {"crossmatch_name", {"Cross Match", "十字消除"}},
        {"daily_bonus", {"Daily Bonus", "每日奖励"}},
        {"daily_word", {"Come back every day for more rewards!", "每天回来领取更多奖励！"}},
        {"dailybonus_descrip", {"Play three levels today to win chances.", "今天玩三关赢取机会。"}},
        {"dunPopStr", {"Out of chances! Play more levels to earn new ones.", "机会用完了！多玩几关获得新机会。"}},
        {"dun_descrip1", {"Catch as many fish as you can in seven boards.", "在七个棋盘中尽量多抓鱼。"}},
        {"dun_descrip2", {"Each run costs one chance.", "每次挑战消耗一次机会。"}},
        {"dun_descrip3", {"Play three levels a day to get two chances.", "每天玩三关得到两次机会。"}},
        {"dun_descrip4", {"Your best run of the day counts.", "计算当天最好成绩。"}},
        {"dun_descrip5", {"Daily rewards for the fish you catch.", "按抓到的鱼发放每日奖励。"}},
        {"dun_descrip6", {"Weekly rewards for the best fishers.", "每周奖励最佳渔夫。"}},
        {"editguide1", {"Tap to change your name.", "点击修改名字。"}},
        {"editguide2", {"Tap to change your picture.", "点击修改头像。"}},
        {"editprofile", {"Edit Profile", "编辑资料"}},
        {"failed", {"Failed", "失败"}},
        {"fivematch_descrip", {"Match five in a row to make a super animal.", "五连消除得到超级动物。"}},
        {"fivematch_name", {"Five Match", "五连消除"}},
        {"font", {"VAGBT", "VAGBT"}},
        {"fontTTF", {"VAGBT", "VAGBT"}},
        {"forceremove_descrip", {"Remove any one piece from the board.", "移除棋盘上任意一个棋子。"}},
        {"fourmatch_descrip", {"Match four in a row to make a line animal.", "四连消除得到直线动物。"}},
        {"fourmatch_name", {"Four Match", "四连消除"}},
        {"fruit_jam", {"Jam", "果酱"}},
        {"getmorelives", {"Get More Lives", "获取更多体力"}},
        {"help", {"Help", "帮助"}},
        {"inbox", {"Inbox", "收件箱"}},
        {"leader_askforlife", {"Ask", "索要"}},
        {"leader_descrip", {"Invite friends to see their scores here.", "邀请好友在这里查看他们的分数。"}},
        {"loading", {"Loading...", "加载中..."}},
        {"move_ran_out", {"Out of moves!", "步数用完了！"}},
        {"moveadd5_descrip", {"Five extra moves.", "额外五步。"}},
        {"myFriend", {"My Friends", "我的好友"}},
        {"newbie_task", {"Newcomer Tasks", "新手任务"}},
        {"newboostunlocked", {"New Boost Unlocked!", "新道具解锁！"}},
        {"normal_tip", {"Tip", "提示"}},
        {"on_off", {"On/Off", "开/关"}},
        {"pause", {"Pause", "暂停"}},
        {"play_descrip", {"Play", "开始"}},
        {"quit_ensure", {"Quit this level? You will lose a life.", "退出本关？你将失去一点体力。"}},
        {"rat_descrip", {"Clear the rats before they spread.", "在老鼠扩散前清除它们。"}},
        {"rat_name", {"Rat", "老鼠"}},
        {"rate_noreward_1", {"Do you like the game?", "你喜欢这个游戏吗？"}},
        {"rate_noreward_2", {"Please rate us!", "请给我们评分！"}},
        {"rate_star", {"Rate five stars", "评五星"}},
        {"rate_us", {"Rate Us", "评分"}},
        {"rearrange", {"Shuffle", "重排"}},
        {"rearrange_descrip", {"Shuffle all the animals on the board.", "重新排列棋盘上的所有动物。"}},
        {"refresh", {"Refresh", "刷新"}},
        {"remind", {"Reminder", "提醒"}},
        {"reward", {"Reward", "奖励"}},
        {"selectall", {"Select All", "全选"}},
        {"selectfriends", {"Select Friends", "选择好友"}},
        {"sendlives", {"Send Lives", "赠送体力"}},
        {"setting", {"Settings", "设置"}},
        {"shop", {"Shop", "商店"}},
        {"shovel", {"Shovel", "铲子"}},
        {"specialcreating_descrip", {"Create a special animal anywhere.", "在任意位置创造特殊动物。"}},
        {"target", {"Target", "目标"}},
        {"task_1", {"Collect 15 stars", "收集15颗星"}},
        {"task_2", {"Collect 30 stars", "收集30颗星"}},
        {"task_3", {"Collect 45 stars", "收集45颗星"}},
        {"task_4", {"Use the shuffle boost in a level", "在关卡中使用重排道具"}},
        {"task_5", {"Use the line boost in a level", "在关卡中使用直线道具"}},
        {"task_6", {"Use the remove boost in a level", "在关卡中使用移除道具"}},
        {"time_to_next_life", {"Next life in", "下一点体力"}},
        {"tip", {"Tip", "提示"}},
        {"unlocklevel", {"Unlock", "解锁"}},
        {"update", {"Update", "更新"}},
        {"weeklybonus_descrip", {"Catch the most fish this week to win.", "本周抓鱼最多者获胜。"}},
    };
    return texts;
}

// A text that came from the file through load() is not seen here. The pointer refers into the
// shared table, so the caller must not free it.
const LocalizedText* LocalizationConfig::find(const std::string& key) {
    const auto& texts = table();
    auto it = texts.find(key);
    return it == texts.end() ? nullptr : &it->second;
}

// Returns false, with out untouched, when the root is not a JSON object. Otherwise it returns true
// even if entries were skipped or the object was empty. Records are added to what out already
// holds, and a key already present is overwritten, so pass an empty map to get the file's content
// alone.
bool LocalizationConfig::parse(const std::string& text, std::map<std::string, LocalizedText>& out) {
    nlohmann::json root = vex::JsonReader::parse(text);
    if (!root.is_object()) return false;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const auto& entry = it.value();
        // One bad entry does not cost the rest of the file: {"tip": {"en": "Hint"}, "shop": 5}
        // gives a record for "tip", none for "shop", and still true.
        if (!entry.is_object()) continue;
        auto en = entry.find("en");
        auto cn = entry.find("cn");
        // A language that is missing or not a string stays empty, so "tip" in that example has
        // "Hint" as en and "" as cn. The record is stored all the same.
        LocalizedText record;
        if (en != entry.end() && en->is_string()) record.en = en->get<std::string>();
        if (cn != entry.end() && cn->is_string()) record.cn = cn->get<std::string>();
        out[it.key()] = std::move(record);
    }
    return true;
}

// Returns a map of its own in both cases, so the caller may change it without touching the
// built-in table. Each call reads the file again.
std::map<std::string, LocalizedText> LocalizationConfig::load() {
    FileUtils& files = FileUtils::getInstance();
    if (files.isFileExist(FILE_NAME)) {
        std::map<std::string, LocalizedText> texts;
        // A file that parses replaces the built-in texts completely: a key it leaves out is not
        // filled in from table(), and an empty object gives an empty map.
        if (parse(files.getStringFromFile(FILE_NAME), texts)) return texts;
        // Only a file that exists but cannot be used is logged; a missing one is a normal case and
        // falls through silently.
        Log::warn(std::string("LocalizationConfig: ") + FILE_NAME + " is not a text table, using the built-in texts");
    }
    return table();
}

}  // namespace vex
