/*
 * Gives the text keys compile-time names, so a misspelt key in C++ code fails to build instead of
 * asking for a text that is not there. Each constant points to a string literal, and the array at
 * the end gathers the same pointers so that code can walk the whole list. The settings window, for
 * one, passes these constants to the kit's text lookup and works with the strings it gets back.
 * Nothing here changes at run time, so there is no order of calls to keep.
 */
#pragma once
// Every key of the services kit's text tables, as a constant named after it with the dot as an
// underscore. A test holds this list and the kit's English table to each other.
#include <array>

// Needs no instance: static constexpr members are implicitly inline since C++17, so many source
// files can include this header without a separate definition of each constant.
class LocalisationKeys {
public:
    // Compare keys by content, for example through std::string_view: == on two const char* values
    // compares addresses, and equal literals need not share one.
    static constexpr const char* Generic_GameName = "Generic.GameName";
    static constexpr const char* Generic_Close = "Generic.Close";
    static constexpr const char* Generic_Ok = "Generic.Ok";
    static constexpr const char* GameOver_Title = "GameOver.Title";
    static constexpr const char* ResultsScreen_NewBest = "ResultsScreen.NewBest";
    // The spelling differs between groups: "Popup" here, "PopUp" in the settings keys below. The
    // constants follow the strings letter by letter, so evening out one side alone breaks the
    // naming rule.
    static constexpr const char* PopupNoConnection_Title = "PopupNoConnection.Title";
    static constexpr const char* PopupNoConnection_Message = "PopupNoConnection.Message";
    static constexpr const char* PopupNoConnection_NoAdToShow = "PopupNoConnection.NoAdToShow";
    static constexpr const char* PopupNoConnection_NoConnectionToPlay =
        "PopupNoConnection.NoConnectionToPlay";
    static constexpr const char* PopUpSettings_Title = "PopUpSettings.Title";
    static constexpr const char* PopUpSettings_Sound = "PopUpSettings.Sound";
    static constexpr const char* PopUpSettings_Haptics = "PopUpSettings.Haptics";
    static constexpr const char* PopUpSettings_PrivacyButton = "PopUpSettings.PrivacyButton";
    static constexpr const char* PopUpSettings_AdPreferencesButton = "PopUpSettings.AdPreferencesButton";
    static constexpr const char* PopUpSettings_TermsAndConditions = "PopUpSettings.TermsAndConditions";
    static constexpr const char* PopUpSettings_MoreGames = "PopUpSettings.MoreGames";
    static constexpr const char* PopUpSettings_Feedback = "PopUpSettings.Feedback";
    static constexpr const char* PopUpSettings_PrivacyForm = "PopUpSettings.PrivacyForm";
    static constexpr const char* PopUpSettings_AdPreferencesForm = "PopUpSettings.AdPreferencesForm";
    // The feedback mail is built from this key, the next two and Generic_GameName. A "{0}" in the
    // subject text is replaced by the game's name, and one in the body text by the install id.
    static constexpr const char* Feedback_EmailRecipient = "Feedback.EmailRecipient";
    static constexpr const char* Feedback_EmailSubject = "Feedback.EmailSubject";
    static constexpr const char* SettingsScreen_EmailBody = "SettingsScreen.EmailBody";
    static constexpr const char* SpecialEvent_Title2 = "SpecialEvent.Title2";
    static constexpr const char* SpecialEvent_Available = "SpecialEvent.Available";
    static constexpr const char* SpecialEvent_Disabled = "SpecialEvent.Disabled";

    // The video stand-in's title per placement, and for any other placement.
    static constexpr const char* RewardedVideo_double_game_over = "RewardedVideo.double_game_over";
    // Only the first underscore stands for the dot; the later ones belong to the key itself.
    // RewardedVideo_double_while_away is "RewardedVideo.double_while_away", not a key with three
    // dots.
    static constexpr const char* RewardedVideo_double_while_away = "RewardedVideo.double_while_away";
    static constexpr const char* RewardedVideo_reward_upgrade = "RewardedVideo.reward_upgrade";
    static constexpr const char* RewardedVideo_extra_fuel = "RewardedVideo.extra_fuel";
    static constexpr const char* RewardedVideo_final_explosion = "RewardedVideo.final_explosion";
    static constexpr const char* RewardedVideo_Other = "RewardedVideo.Other";
    // The labels of the kit's own screens (KitScreenTexts).
    static constexpr const char* KitScreens_VideoHeading = "KitScreens.VideoHeading";
    static constexpr const char* KitScreens_RewardIn = "KitScreens.RewardIn";
    static constexpr const char* KitScreens_RewardEarned = "KitScreens.RewardEarned";
    static constexpr const char* KitScreens_CloseEarly = "KitScreens.CloseEarly";
    static constexpr const char* KitScreens_NoticeTitle = "KitScreens.NoticeTitle";
    static constexpr const char* KitScreens_RatingTitle = "KitScreens.RatingTitle";
    static constexpr const char* KitScreens_RatingMessage = "KitScreens.RatingMessage";
    static constexpr const char* KitScreens_RatingRate = "KitScreens.RatingRate";
    static constexpr const char* KitScreens_RatingLater = "KitScreens.RatingLater";
    // A new key needs three edits: its constant, its entry here and the size. By group the size is
    // 3 + 1 + 1 + 4 + 10 + 2 + 1 + 3 + 6 + 9 = 40. One entry too many does not compile, but one
    // too few does and leaves a null pointer at the end, which a reader of the list would then
    // take for a key.
    static constexpr std::array<const char*, 40> All = {
        Generic_GameName,
        Generic_Close,
        Generic_Ok,
        GameOver_Title,
        ResultsScreen_NewBest,
        PopupNoConnection_Title,
        PopupNoConnection_Message,
        PopupNoConnection_NoAdToShow,
        PopupNoConnection_NoConnectionToPlay,
        PopUpSettings_Title,
        PopUpSettings_Sound,
        PopUpSettings_Haptics,
        PopUpSettings_PrivacyButton,
        PopUpSettings_AdPreferencesButton,
        PopUpSettings_TermsAndConditions,
        PopUpSettings_MoreGames,
        PopUpSettings_Feedback,
        PopUpSettings_PrivacyForm,
        PopUpSettings_AdPreferencesForm,
        Feedback_EmailRecipient,
        Feedback_EmailSubject,
        SettingsScreen_EmailBody,
        SpecialEvent_Title2,
        SpecialEvent_Available,
        SpecialEvent_Disabled,
        RewardedVideo_double_game_over,
        RewardedVideo_double_while_away,
        RewardedVideo_reward_upgrade,
        RewardedVideo_extra_fuel,
        RewardedVideo_final_explosion,
        RewardedVideo_Other,
        KitScreens_VideoHeading,
        KitScreens_RewardIn,
        KitScreens_RewardEarned,
        KitScreens_CloseEarly,
        KitScreens_NoticeTitle,
        KitScreens_RatingTitle,
        KitScreens_RatingMessage,
        KitScreens_RatingRate,
        KitScreens_RatingLater,
    };
};
