#pragma once

#include "data/ConnectionSource.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

// Units of work of the till reach this program's test database, emptied before each test.
using TillFixture = zavtest::DbFixture;
