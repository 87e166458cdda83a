#pragma once
// Builds "MainScene": every object of the one scene the game plays in, with its editor values.
void BuildMainScene();
