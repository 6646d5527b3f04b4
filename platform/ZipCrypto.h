#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrin {

// The zip format's traditional password encryption (PKWARE application note,
// section "Traditional PKWARE Encryption"): three 32-bit keys stepped by every
// plain byte. One object handles one member: construct it with the password,
// then run the 12-byte encryption header and the member data through it in order.
class ZipCrypto {
public:
    explicit ZipCrypto(std::string_view password);

    // Decrypts in place.
    void decrypt(unsigned char* data, std::size_t size);
    // Encrypts in place.
    void encrypt(unsigned char* data, std::size_t size);

private:
    void update(unsigned char plain);

    std::uint32_t key0 = 0x12345678u;
    std::uint32_t key1 = 0x23456789u;
    std::uint32_t key2 = 0x34567890u;
};

} // namespace kestrin
