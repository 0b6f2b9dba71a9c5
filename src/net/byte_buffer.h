#pragma once
// ByteBuffer: a growable in-memory byte stream with a position, used to
// assemble request bodies. Writing at the position overwrites and extends;
// seeking past the end and writing there leaves zero bytes in the gap.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvo {

class ByteBuffer {
 public:
  explicit ByteBuffer(size_t capacity = 0);

  // Appends at the current position and moves past the written bytes.
  void Put(std::string_view bytes);
  // Reads from the current position into `out`, at most `size` bytes and
  // never more than remain; bytes of `out` past what was read are left as
  // they are. Returns the count read.
  size_t Get(char* out, size_t size);
  // Appends a 16-bit value, high byte first.
  void PutShort(int16_t value);

  void Seek(size_t position) { position_ = position; }
  size_t position() const { return position_; }
  size_t length() const { return bytes_.size(); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  size_t position_ = 0;
};

}  // namespace orvo
