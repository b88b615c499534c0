#include "data/ReadOutcome.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{
int g_asserts = 0;

void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++g_asserts;
}

// A value made from the outcome "read" alone would hold a default value as if it were read: the
// build refuses one made from ReadOutcome::Read() itself, and an outcome read that reaches it at
// run time is taken as not read, asserted.
static_assert(!std::is_constructible_v<ReadValue<int>, ReadDone>, "made from Read() without its value");
static_assert(std::is_constructible_v<ReadValue<int>, ReadOutcome>, "made from an outcome that holds none");
} // namespace

TEST(ReadValues, HoldAValueOnlyOnceItWasRead)
{
    const ReadValue<int> read(42);
    EXPECT_TRUE(read.IsRead());
    EXPECT_EQ(read.Value(), 42);
    EXPECT_TRUE(ReadValue<int>(ReadOutcome::NotFound()).IsNotFound());
    const ReadValue<int> unread(ReadOutcome::Unread("the server did not answer", 2013));
    EXPECT_TRUE(unread.IsUnread());
    EXPECT_EQ(unread.Outcome().Why(), "the server did not answer");
    EXPECT_EQ(unread.Outcome().Error(), 2013u);

    // As a caller hands on the outcome of the read it made, having forgotten the value.
    const ReadOutcome handedOn = ReadOutcome::Of(true, nullptr);
    ASSERT_TRUE(handedOn.IsRead());
    g_asserts = 0;
    const wxAssertHandler_t before = wxSetAssertHandler(CountAssert);
    const ReadValue<int> withoutValue(handedOn);
    wxSetAssertHandler(before);
    EXPECT_TRUE(withoutValue.IsUnread());
    EXPECT_EQ(g_asserts, 1);
}
