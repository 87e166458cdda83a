#include "host/HostOptions.h"
