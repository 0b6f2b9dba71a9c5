#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, EulerRoundTripsAndRotatesAsTheSceneExpects) {
  const Vector3 angles[] = {{0, 90, 0}, {30, 45, 10}, {0, 359, 0}, {10, 200, 300}, {0, 0, 0}};
  for (const Vector3& e : angles) ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 1e-2f);
  // A quarter turn about y takes +x to -z.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::right(), {0, 0, -1});
  ExpectNear((Quaternion::Euler(0, 30, 0) * Quaternion::Euler(0, 60, 0)).eulerAngles(), {0, 90, 0}, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
}

TEST(Mathf, AnglesWrap) {
  EXPECT_FLOAT_EQ(engine::Mathf::Repeat360(-30.0f), 330.0f);
  EXPECT_FLOAT_EQ(engine::Mathf::Repeat360(720.0f), 0.0f);
  EXPECT_FLOAT_EQ(engine::Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(engine::Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
}

TEST(Color, HexParsesAndRejects) {
  EXPECT_EQ(engine::Color::FromHex("#ff000080"), engine::Color::FromRGBA8(255, 0, 0, 128));
  EXPECT_EQ(engine::Color::FromHex("00ff00")->ToHex(), "#00ff00");
  for (const char* bad : {"", "#", "#12345", "#gg0000", "#1234567"}) EXPECT_FALSE(engine::Color::FromHex(bad)) << bad;
}

}  // namespace
