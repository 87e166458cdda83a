#pragma once
// Registers the game's scenes and prefabs with the engine. Called once per engine run, before the
// first scene loads.
void RegisterGameScenes();
