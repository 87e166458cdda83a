#pragma once
// The `state` line: one JSON object with the frame clocks, the scene and the game's state as the
// scripts and tests read it. Scripts outside the game read it by field name, so fields are only
// ever added, never renamed or moved.
#include <string>

#include "game/JsonLine.h"

namespace StateReport {

// The whole line, without the newline. Call between frames, with the game booted.
std::string Build();

// One section per subsystem, each appending its fields to `line` in the line's order.
void Clocks(JsonLine& line);        // frame, time, realtime, timeScale, scene, loads
void Progress(JsonLine& line);      // money, record, baseHeight, stage, levels
void Rocket(JsonLine& line);        // rocket (only while a rocket exists)
void Results(JsonLine& line);       // windows, coins, results (only while the results are open)
void Prices(JsonLine& line);        // prices
void FlightOffers(JsonLine& line);  // the flight's offers and the collect window
void Skins(JsonLine& line);         // skins and the wipe
void Mining(JsonLine& line);        // mining, bots and the daily reward
void Settings(JsonLine& line);      // settings, language and the connection notice
void Sky(JsonLine& line);           // the sky

}  // namespace StateReport
