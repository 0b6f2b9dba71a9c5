/*
 * Writes and reads bytes at one shared position that both Put and Get advance, so reading back
 * what was written needs a Seek first.
 */
#include "net/byte_buffer.h"

#include <algorithm>
#include <cstring>

namespace orvo {

ByteBuffer::ByteBuffer(size_t capacity) { bytes_.reserve(capacity); }

void ByteBuffer::Put(std::string_view bytes) {
  if (position_ > bytes_.size()) bytes_.resize(position_, '\0');
  // With 4 bytes held and position 2, writing 5 overwrites 2, appends 3 and leaves the position at
  // 7.
  const size_t overwrite = std::min(bytes.size(), bytes_.size() - position_);
  bytes_.replace(position_, overwrite, bytes.data(), overwrite);
  bytes_.append(bytes.data() + overwrite, bytes.size() - overwrite);
  position_ += bytes.size();
}

size_t ByteBuffer::Get(char* out, size_t size) {
  // Also keeps the unsigned subtraction below from wrapping after a Seek past the end.
  if (position_ >= bytes_.size()) return 0;
  const size_t count = std::min(size, bytes_.size() - position_);
  std::memcpy(out, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

void ByteBuffer::PutShort(int16_t value) {
  // As unsigned, -2 is 0xFFFE and goes out as 0xFF, 0xFE.
  const auto v = static_cast<uint16_t>(value);
  const char two[2] = {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
  Put(std::string_view(two, 2));
}

}  // namespace orvo
