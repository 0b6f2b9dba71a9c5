#pragma once
// Random bytes from the operating system's cryptographically secure source,
// for identifiers that must not be guessable. Not seeded: the game's
// replayable draws go through engine::Random instead.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Fills `out` with `size` secure random bytes; false (with an error line)
// when the source failed, and `out` is then zeroed.
bool SecureRandomBytes(uint8_t* out, size_t size);

// A random (version 4) GUID in its 36-character lower-case form,
// e.g. "3f2b8c1e-9d4a-4e7b-a1c2-5d6e7f8091a2"; empty when the source failed.
std::string NewGuid();

}  // namespace engine
