#pragma once
// The falling-streak background of the climb. The rocket hides it by deactivating its object when
// the collect phase starts; the streaks themselves come with the sky work.
#include "frame/MonoSingleton.h"

class FallFon : public MonoSingleton<FallFon> {};
