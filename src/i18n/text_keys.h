#pragma once
// Every key the game looks up, so a test can prove each has a text in every
// language and that translations keep the placeholders of the English text.

#include <array>
#include <string_view>

namespace ringfall::i18n {

// Keys of the nine-language table that game code asks for by name.
inline constexpr std::array<std::string_view, 36> kTextKeys = {
    "CHALLENGE",
    "REWARDS",
    "BEST_SCORE",
    "NEW_RECORD",
    "USETIME",
    "LEFTBYLEVEL",
    "LEFTBYMATERIAL",
    "LEFTBYCASH",
    "GETMETIP",
    "SHOP",
    "Yes",
    "No",
    "GETBYLEVEL",
    "GETBYLEVELS",
    "GETBYDEEPTH",
    "GETBYDEEPTHS",
    "GETBYDAYS",
    "GETBYDAYSS",
    "GETBYCASH",
    "GETBYCASHS",
    "GETBYMATERIAL",
    "GETBYMATERIALS",
    "NOTOPEN",
    "GETSKIN",
    "FORFREE",
    "7_DAY",
    "X_DAY",
    "SCORE_GAINED",
    "COMPLETED",
    "HELL_LAYERS_LEFT",
    "STAGE_PASSED",
    "AGREE_PRIVACY_FIRST",
    "NOT_ENOUGH_COINS",
    "AD_NOT_READY",
    "AD_NO_NETWORK",
    "AD_RESTART",
};

// Skin names and descriptions, named by the skin table ("name", "desc").
inline constexpr std::array<std::string_view, 40> kSkinTextKeys = {
    "SKIN_NAME_0",  "SKIN_DESC_0",  "SKIN_NAME_1",  "SKIN_DESC_1",  "SKIN_NAME_2",  "SKIN_DESC_2",  "SKIN_NAME_3",
    "SKIN_DESC_3",  "SKIN_NAME_4",  "SKIN_DESC_4",  "SKIN_NAME_5",  "SKIN_DESC_5",  "SKIN_NAME_6",  "SKIN_DESC_6",
    "SKIN_NAME_7",  "SKIN_DESC_7",  "SKIN_NAME_8",  "SKIN_DESC_8",  "SKIN_NAME_9",  "SKIN_DESC_9",  "SKIN_NAME_10",
    "SKIN_DESC_10", "SKIN_NAME_11", "SKIN_DESC_11", "SKIN_NAME_12", "SKIN_DESC_12", "SKIN_NAME_13", "SKIN_DESC_13",
    "SKIN_NAME_14", "SKIN_DESC_14", "SKIN_NAME_15", "SKIN_DESC_15", "SKIN_NAME_16", "SKIN_DESC_16", "SKIN_NAME_17",
    "SKIN_DESC_17", "SKIN_NAME_18", "SKIN_DESC_18", "SKIN_NAME_19", "SKIN_DESC_19",
};

// `textID`s for the fixed labels of the scene's panels (LocalizedText).
inline constexpr std::array<std::string_view, 54> kLabelTextKeys = {
    "TAP_TO_PLAY",
    "SWIPE_TO_TURN",
    "SETTINGS",
    "SOUND",
    "MUSIC",
    "VIBRATION",
    "TURN_SENSITIVITY",
    "PAUSED",
    "CONTINUE",
    "HOME",
    "RESTART",
    "REVIVE",
    "NO_THANKS",
    "GAME_OVER",
    "LEVEL_COMPLETE",
    "PERCENT_COMPLETED",
    "NEXT",
    "SKINS",
    "NEW_SKIN",
    "TRY_IT",
    "HELL_MODE",
    "HELL_STAGE",
    "HELL_TICKET_COST",
    "WATCH_VIDEO",
    "NO_ADS",
    "LEADERBOARD",
    "PRIVACY_POLICY",
    "LOADING",
    "CLOSE",
    "OK",
    "LEVEL_X",
    "NO_AD_AVAILABLE",
    "NOT_ENOUGH_REVIVE",
    "NOT_ENOUGH",
    "NOT_FOR_SALE",
    "PURCHASED",
    "BUNDLE",
    "FREE_REVIVE_MONEY",
    "DAILY_REWARDS",
    "AGREE_PRIVACY",
    "GIFTS",
    "CHECK_SKINS",
    "GET_FREE",
    "LIMITED_OFFER",
    "TODAY",
    "ON",
    "OFF",
    "LANGUAGE",
    "REVIVE_QUESTION",
    "STAMINA",
    "COINS",
    "REVIVE_MONEY",
    "REVIVE_GUIDE",
    "SKIN_TRIAL",
};

// The shop's ribbon, the VIP offer with its store sheet, the free-video bundles.
inline constexpr std::array<std::string_view, 8> kOfferTextKeys = {
    "COMING_SOON", "VIP", "VIP_TITLE", "VIP_PERKS", "VIP_BUY", "STORE_SIMULATED", "VIDEOS_WATCHED", "REWARD_RECEIVED",
};

// Keys of the two-group tables ("Lang/cn", "Lang/en"): authored texts of the
// cash-reward panels' labels (LangText).
inline constexpr std::array<std::string_view, 17> kLangKeys = {
    "RP_TITLE",     "RP_OPEN",       "RP_WATCH_TO_OPEN", "RP_CLOSE",   "RP_BALANCE", "RP_WITHDRAW",
    "RP_RECORD",    "RP_FILL_INFO",  "RP_NAME",          "RP_ACCOUNT", "RP_PHONE",   "RP_SUBMIT",
    "RP_SUBMITTED", "RP_NOT_ENOUGH", "RP_ORDER_ID",      "RP_DATE",    "RP_AMOUNT",
};

}  // namespace ringfall::i18n
