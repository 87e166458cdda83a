#pragma once
// The cipher library sets itself up (its providers, its configuration) the first time a key is
// derived or a block encrypted: about 3 ms, which would land on the frame of the first save of a
// new player. The window runs this once on a thread of its own as it starts, so that the first
// save finds the library ready. Nothing of the game's is read or kept.
class CipherWarmUp {
public:
    static void Run();
};
