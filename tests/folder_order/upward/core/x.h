// The module may not see the simulated host.
#pragma once
#include "hostsim/sim_host.h"
