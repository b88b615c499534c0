#pragma once

#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <string>

using zavtest::Click;
using zavtest::Logged;

// The emptied test database, and a hidden parent frame for the test's windows.
class CommonFixture : public zavtest::DbFrameFixture
{
protected:
    static int Number(const std::string& sql) { return std::stoi("0" + Value(sql)); }
};
