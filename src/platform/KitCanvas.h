#pragma once
// Base of the services kit's canvas in the game's scene, on which the kit's own pop-ups sit. The
// kit leaves it to the game how that canvas lives across scene loads.
#include "engine/Component.h"

class KitCanvas : public eng::Component {};
