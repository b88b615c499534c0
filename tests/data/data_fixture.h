#pragma once

#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestDatabase.h"

// The data layer's tests start from the emptied test database.
using DataFixture = zavtest::DbFixture;
