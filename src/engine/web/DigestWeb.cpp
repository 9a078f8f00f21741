#include "engine/Digest.h"

#include <boost/uuid/detail/md5.hpp>

#include <cstdint>

namespace engine {

std::string Md5Hex(std::string_view bytes) {
    boost::uuids::detail::md5 md5;
    md5.process_bytes(bytes.data(), bytes.size());
    boost::uuids::detail::md5::digest_type words;
    md5.get_digest(words);
    // Boost hands the digest back as four words, each holding four bytes of it, first byte
    // highest (the byte order differs from OpenSSL's array; the text is the same).
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (std::uint32_t word : words)
        for (int shift = 24; shift >= 0; shift -= 8) {
            const auto byte = static_cast<unsigned char>(word >> shift);
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    return out;
}

}  // namespace engine
