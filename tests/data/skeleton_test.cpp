#include "tests/support/TestDatabase.h"
#include <gtest/gtest.h>
TEST(Skeleton, Db) { zavtest::ExecSql("CREATE TABLE t (a INT)"); EXPECT_EQ(zavtest::QueryValue("SELECT COUNT(*) FROM t"), "0"); }
