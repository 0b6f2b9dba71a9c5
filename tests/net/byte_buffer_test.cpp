/*
 * Checks the byte-level building blocks under the transport: the seekable buffer, request framing,
 * UTF-8 repair and MD5 hex output. The buffer tests move one shared position with Seek, Put and
 * Get, so the order of calls decides each expected value. The UTF-8 and digest tests are
 * table-driven, with each row pairing an input and its exact output.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/md5.h"
#include "net/byte_buffer.h"
#include "net/network_manager.h"
#include "net/utf8.h"

namespace net_test {
namespace {

using orvo::ByteBuffer;

TEST(ByteBufferTest, PutOverwritesAtThePositionAndExtends) {
  ByteBuffer b(4);
  b.Put("abcdef");
  b.Seek(2);
  b.Put("XYZWV");
  EXPECT_EQ(b.bytes(), "abXYZWV");
  // Seeking past the end is allowed: the array holds 7 bytes, so writing at 9 fills bytes 7 and 8
  // with zeros and brings the size to 10.
  b.Seek(9);
  b.Put("!");
  EXPECT_EQ(b.bytes(), std::string("abXYZWV\0\0!", 10));
  b.Seek(0);
  b.PutShort(static_cast<int16_t>(0x1234));
  // Shorts are written high byte first, and -2 is 0xFFFE in two's complement, hence FF FE after 12
  // 34.
  b.PutShort(-2);
  EXPECT_EQ(b.bytes().substr(0, 4), "\x12\x34\xFF\xFE");
}

TEST(ByteBufferTest, GetReadsWhatRemainsAndLeavesTheRestOfTheArray) {
  ByteBuffer b;
  b.Put("hello");
  b.Seek(3);
  char out[6] = {'.', '.', '.', '.', '.', '.'};
  // Only "lo" remains after position 3, so Get returns 2 rather than the requested 6 and adds no
  // terminator.
  EXPECT_EQ(b.Get(out, sizeof out), 2u);
  EXPECT_EQ(std::string(out, 6), "lo....");
  EXPECT_EQ(b.Get(out, sizeof out), 0u);
}

TEST(ByteBufferTest, RequestBodyIsThePayloadAndFourZeroBytes) {
  const std::string payload = "{\"id\":1234}";  // 11 bytes
  const std::string body = orvo::NetworkManager::FrameBody(payload);
  ASSERT_EQ(body.size(), 15u);
  EXPECT_EQ(body, payload + std::string(4, '\0'));
  EXPECT_EQ(orvo::NetworkManager::FrameBody(""), std::string(4, '\0'));
}

struct Utf8Case {
  std::string in;
  std::string out;
};

class DecodeUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8Test, InvalidSequencesBecomeReplacementCharacters) {
  EXPECT_EQ(orvo::DecodeUtf8(GetParam().in), GetParam().out);
}

const std::string kBad = "\xEF\xBF\xBD";
// Malformed input costs one replacement per byte, not per sequence: C1 BF is overlong, ED B0 80
// encodes a surrogate, and F4 90 80 80 lies above U+10FFFF. The NUL row passes an explicit length
// because a plain literal would give an empty string.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeUtf8Test,
                         ::testing::Values(Utf8Case{"", ""}, Utf8Case{"{\"TIP\":\"网络\"}", "{\"TIP\":\"网络\"}"},
                                           Utf8Case{"\xF0\x9F\x8E\xB2", "\xF0\x9F\x8E\xB2"},
                                           Utf8Case{"a\xFFz", "a" + kBad + "z"}, Utf8Case{"\xE7\xBD", kBad + kBad},
                                           Utf8Case{"\xC1\xBF", kBad + kBad}, Utf8Case{"\xED\xB0\x80", kBad + kBad + kBad},
                                           Utf8Case{"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
                                           Utf8Case{std::string("\0", 1), std::string("\0", 1)}));

struct Md5Case {
  std::string in;
  std::string hex;
};

class Md5Test : public ::testing::TestWithParam<Md5Case> {};

TEST_P(Md5Test, MatchesTheReferenceDigests) { EXPECT_EQ(engine::Md5Hex(GetParam().in), GetParam().hex); }

// The 80-byte input needs two 64-byte blocks once padded, while the shorter ones fit in one.
INSTANTIATE_TEST_SUITE_P(Rfc1321, Md5Test,
                         ::testing::Values(Md5Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
                                           Md5Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                                           Md5Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                                           Md5Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                                                   "57edf4a22be3c955ac49da2e2107b67a"}));

}  // namespace
}  // namespace net_test
