// Includes from below only, and a library header with a slash: both pass.
#pragma once
#include "services/y.h"
#include "gtest/gtest.h"
