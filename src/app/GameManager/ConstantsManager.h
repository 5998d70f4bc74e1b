#pragma once
// Shared constants of the game's screens: the tags by which screens find each
// other on the running scene, custom event names, board z-orders, reward
// kinds, font names, the service prefix and the friend reload interval.
// Every constant is static, so ConstantsManager::layerMainFrame and
// constantsManager().layerMainFrame read the same value.
#include <string>

namespace vex {

class ConstantsManager {
public:
    // serverPre is the service prefix of the command manager at this moment.
    explicit ConstantsManager(std::string servicePrefix = "");

    // Reward kinds of the daily sign-in.
    struct giftType {
        static constexpr int COIN = 1;
        static constexpr int DIAMOND = 2;
        static constexpr int REARRANGE = 3;
        static constexpr int ARROWSETTING = 4;
        static constexpr int SPECIALCREATING = 5;
        static constexpr int FORCEREMOVE = 6;
        static constexpr int MOADD5 = 7;
        static constexpr int ENERGY = 8;
    };

    // Screen tags.
    static constexpr int layerDiamondShop = 1001;
    static constexpr int layerCoinShop = 1002;
    static constexpr int layerBackground = 1003;
    static constexpr int layerSignin = 1004;
    static constexpr int layerChooseBoost = 1005;
    static constexpr int layerCongrat = 1006;
    static constexpr int layerEntering = 1007;
    static constexpr int layerGrey = 1008;
    static constexpr int layerLoading = 1009;
    static constexpr int layerMainFrame = 1010;
    static constexpr int layerPause = 1011;
    static constexpr int layerSetting = 1012;
    static constexpr int layerBuy = 1013;
    static constexpr int layerEndBuy = 1014;
    static constexpr int layerEndVictory = 1015;
    static constexpr int layerEnergy = 1016;
    static constexpr int layerStart = 1017;
    static constexpr int toolGray = 1018;
    static constexpr int layerLeaderBoard = 1019;
    static constexpr int layerSendLives = 1020;
    static constexpr int layerAskLives = 1021;
    static constexpr int layerMailBox = 1022;
    static constexpr int layerAddfriend = 1023;
    static constexpr int layerEditProfile = 1024;
    static constexpr int layerBoostUnlocked = 1025;
    static constexpr int layerUnlock = 1026;
    static constexpr int layerAskUnlock = 1027;
    static constexpr int layerTip = 1028;
    static constexpr int layerDungeons = 1029;
    static constexpr int layerAdd = 1030;
    static constexpr int layerNewbiePack = 1031;
    static constexpr int layerInvisible = 1032;

    // Custom event names.
    static constexpr const char* EVENT_UPDATE_LAYERMAINFRAME = "update_mainframe_data";
    static constexpr const char* EVENT_CLOSE_ADDFRIEND = "close_add_friend";
    static constexpr const char* EVENT_SHOWLAYER = "show_layer";
    static constexpr const char* EVENT_SHOWLAYERENERGY = "show_layerEnergy";
    static constexpr const char* EVENT_SHOWLAYERSHOP = "show_layerShop";
    static constexpr const char* EVENT_ENDBUY_RESUME = "endbuy_resume";
    static constexpr const char* EVENT_TOOL_USE = "use_tool";
    static constexpr const char* EVENT_REFRESH_ADD = "refresh_add";
    static constexpr const char* EVENT_CHANGE_TO_NEWGAME = "change_to_newgame";
    static constexpr const char* EVENT_FACEBOOK_LOG = "fb_log";
    static constexpr const char* EVENT_FACEBOOK_REFRESH_PICS = "fb_refresh_pics";
    static constexpr const char* EVENT_REFRESH_SCORES = "refresh_scores";
    static constexpr const char* EVENT_REFRESH_MAINFRAMEICON = "mainframe_icon";
    static constexpr const char* EVENT_REFRESH_LEADERBOARD = "refresh_leaderboard";
    static constexpr const char* EVENT_REFRESH_MAIL = "refresh_mail";

    // Board z-orders.
    static constexpr int backZorder = 0;
    static constexpr int streakZorder = 1;
    static constexpr int bubbleZorder = 2;
    static constexpr int spiderBackZorder = 3;
    static constexpr int objZorder = 5;
    static constexpr int spiderUpZorder = 20;
    static constexpr int netZorder = 20;
    static constexpr int zorderDiff = 30;

    // Fonts; the empty text selects the system font.
    static constexpr const char* fontTTF = "";
    static constexpr const char* fontSaf = "";

    // Shortest time between two friend-list reloads, in seconds.
    static constexpr int loadFriendInfoInterval = 600;

    static constexpr const char* FACEBOOK_OBJECTID = "100000000000000";
    static constexpr const char* ASK_FOR_LIFE = "Give me power!";
    static constexpr const char* ASKLIFE = "asklife";
    static constexpr const char* SENDLIFE = "sendlife";
    static constexpr const char* ASK_TOBE_FRIEND = "asktobefriend";

    // Head of every game server endpoint URL.
    const std::string serverPre;
};

// The one instance. Before the library start-up has made it, one with the
// command manager's service prefix of that moment is made on first use.
ConstantsManager& constantsManager();
// Replaces the instance; called by the library start-up.
void installConstantsManager(const std::string& servicePrefix);

}  // namespace vex
