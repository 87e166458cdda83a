#pragma once
// Scene data of the app services in "MainScene": the no-connection window, the settings window and
// the menu's settings button, and the services kit's cross-promotion view in the HUD's container.
//
// Names others find the objects by: under "MainMenu/Windows", "NoConnectionWindow" with
// "NoConnectionClose"; "CrossPromoBox" (the flight HUD's) gets "PromoSlot" with "CrossPromoView".

// Builds after the flight, the progression and the away scene data: the windows go over theirs.
void BuildServicesScene();
