/*
 * Checks that CapacityData keeps its count between zero and its maximum, and that Reset returns to
 * the starting count.
 */
#include "core/CapacityData.h"

#include <gtest/gtest.h>

namespace {

using Velto::CapacityData;

TEST(CapacityData, AddStopsAtMaxAndRemoveStopsAtZero) {
    CapacityData c(2);
    EXPECT_FALSE(c.IsAny());
    EXPECT_TRUE(c.Add());
    EXPECT_TRUE(c.Add());
    EXPECT_FALSE(c.Add());
    EXPECT_TRUE(c.IsFull());
    EXPECT_EQ(c.Cur(), 2);
    EXPECT_TRUE(c.Remove());
    EXPECT_TRUE(c.Remove());
    EXPECT_FALSE(c.Remove());
    EXPECT_EQ(c.Cur(), 0);
}

TEST(CapacityData, ResetRestoresTheCountGivenAtConstruction) {
    CapacityData c(4, 1);
    c.Add();
    c.Add();
    // One at construction plus two adds makes 3 of 4, hence 0.75 and 75.
    EXPECT_FLOAT_EQ(c.DecimalPercentage(), 0.75f);
    EXPECT_FLOAT_EQ(c.Percentage(), 75.0f);
    c.Reset();
    EXPECT_EQ(c.Cur(), 1);
    EXPECT_EQ(c.Max(), 4);
}

}  // namespace
