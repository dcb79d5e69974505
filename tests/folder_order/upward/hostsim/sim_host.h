// Nor may the simulated host see the module.
#pragma once
#include "services/y.h"
