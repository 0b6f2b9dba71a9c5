#include "engine/crypto/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Md5Case {
  std::string in;
  std::string hex;
};

class Md5Test : public ::testing::TestWithParam<Md5Case> {};

TEST_P(Md5Test, MatchesTheReferenceDigests) { EXPECT_EQ(engine::Md5Hex(GetParam().in), GetParam().hex); }

INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5Test,
    ::testing::Values(Md5Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
                      Md5Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                      Md5Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      Md5Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                              "57edf4a22be3c955ac49da2e2107b67a"}));

}  // namespace
