// A services header that leans on core/: the check must refuse it.
#pragma once
#include "accounts/ok.h"
#include "core/x.h"
