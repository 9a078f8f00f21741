#pragma once
// Message digests from a proven library, never a home-made one: OpenSSL on the desktop,
// Boost's MD5 in the browser, where OpenSSL does not build.

#include <string>
#include <string_view>

namespace engine {

// The MD5 of the bytes as 32 lowercase hexadecimal characters; empty when no digest could be
// made (the library failed).
std::string Md5Hex(std::string_view bytes);

}  // namespace engine
