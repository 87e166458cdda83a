#include "progression/BotsRecord.h"
