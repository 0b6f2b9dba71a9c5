#include "app/window/frame_pacer.h"

#include <gtest/gtest.h>

namespace ringfall::app {
namespace {

class FramePacerTest : public ::testing::Test {
 protected:
  engine::ManualClock clock_;
  std::vector<double> sleeps_;
  FramePacer pacer_{clock_, [this](double s) {
                      sleeps_.push_back(s);
                      clock_.Advance(s);
                    }};
};

TEST_F(FramePacerTest, WaitsOutTheRestOfEachFrame) {
  pacer_.SetTargetFps(50);        // 20 ms frames
  EXPECT_EQ(pacer_.Wait(), 0.0);  // the first frame only starts the clock
  clock_.Advance(0.005);
  EXPECT_NEAR(pacer_.Wait(), 0.015, 1e-9);
  clock_.Advance(0.012);
  EXPECT_NEAR(pacer_.Wait(), 0.008, 1e-9);
  EXPECT_NEAR(clock_.RealSeconds(), 0.040, 1e-9) << "frames land on the 20 ms grid";
}

TEST_F(FramePacerTest, ALateFrameKeepsTheCadenceAndAStallStartsAfresh) {
  pacer_.SetTargetFps(50);
  pacer_.Wait();
  clock_.Advance(0.025);  // 5 ms late
  EXPECT_EQ(pacer_.Wait(), 0.0);
  clock_.Advance(0.010);  // the next deadline is still 40 ms
  EXPECT_NEAR(pacer_.Wait(), 0.005, 1e-9);
  clock_.Advance(0.5);  // a stall: no burst of frames to catch up
  EXPECT_EQ(pacer_.Wait(), 0.0);
  clock_.Advance(0.001);
  EXPECT_NEAR(pacer_.Wait(), 0.019, 1e-9);
}

TEST_F(FramePacerTest, NoTargetMeansNoWaiting) {
  pacer_.SetTargetFps(0);
  pacer_.Wait();
  pacer_.Wait();
  EXPECT_TRUE(sleeps_.empty());
  pacer_.SetTargetFps(-5);
  EXPECT_EQ(pacer_.targetFps(), 0);
}

}  // namespace
}  // namespace ringfall::app
