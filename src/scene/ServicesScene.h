#pragma once
// Scene data of the app services in "MainScene": the no-connection window, the settings window and
// the menu's settings button, and the services kit's cross-promotion view in the HUD's container.
//
// Names others find the objects by: under "MainMenu/Windows", "NoConnectionWindow" with
// "NoConnectionClose", "SettingWindow" with "SettingsClose", "SoundToggle", "HapticToggle",
// "PrivacyButton", "AdPreferencesButton", "TermsButton", "PublisherButton", "FeedbackButton"; under
// "MainMenu/StartMenu", "SettingsButton"; "CrossPromoBox" (the flight HUD's) gets "PromoSlot" with
// "CrossPromoView".

// Builds after the flight, the progression and the away scene data: the windows go over theirs.
void BuildServicesScene();
