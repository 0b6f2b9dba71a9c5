#include "engine/core/scratch.h"

#include <gtest/gtest.h>

namespace {

TEST(Scratch, NestedBorrowsAreSeparateAndCapacityIsKept) {
  const int* first = nullptr;
  {
    engine::Scratch<int> outer;
    outer->assign(100, 1);
    first = outer->data();
    {
      engine::Scratch<int> inner;  // borrowed while the outer one is in use
      EXPECT_TRUE(inner->empty());
      inner->push_back(2);
      EXPECT_NE(inner->data(), outer->data());
    }
    EXPECT_EQ(outer->size(), 100u);
    EXPECT_EQ((*outer)[99], 1);
  }
  // Given back cleared, with its storage: the next borrow of the same size allocates nothing new.
  engine::Scratch<int> again;
  EXPECT_TRUE(again->empty());
  EXPECT_GE(again->capacity(), 100u);
  EXPECT_EQ(again->data(), first);
}

}  // namespace
