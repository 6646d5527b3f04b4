#pragma once

#include "platform/FileOps.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrin {

// CRC-16/XMODEM: polynomial 0x1021, most significant bit first, initial value
// 0, no final XOR. "123456789" gives 0x31C3. Equal to the byte-at-a-time,
// augmented definition (each byte shifted into the register, then two zero
// bytes), but computed sixteen bytes at a time through slicing tables.
std::uint16_t Crc16(const unsigned char* data, std::size_t size, std::uint16_t crc = 0);

// The CRC-16/XMODEM of a file's whole content into crc. Returns false when the
// file cannot be opened, sized, buffered or read, or is no regular file (a
// FIFO is passed over at once); crc is then unchanged. An empty file gives 0.
bool FileCrc16(FileOps& ops, const std::string& path, std::uint16_t& crc);

} // namespace kestrin
