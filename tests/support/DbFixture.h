#pragma once

#include <gtest/gtest.h>

#include <string>

class wxFrame;
class wxWindow;

namespace zavtest
{
// Points the program's units of work at this test program's database, emptied before each
// test, with the captured log cleared; the tear-down forgets the connection parameters.
class DbFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void Sql(const std::string& sql);
    // What another connection than the program's sees: only committed work counts.
    static std::string Value(const std::string& sql);
};

// The same, with a hidden parent frame for the test's windows.
class DbFrameFixture : public DbFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    wxFrame* m_frame = nullptr;
};

// Sends a button's click to the window that holds it, as the user's click does.
void Click(wxWindow* top, int id);
// Whether the captured log holds this exact text.
bool Logged(const char* text);
} // namespace zavtest
