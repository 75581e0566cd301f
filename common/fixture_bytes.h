// Little-endian byte building and file writing for the fixture writers. Independent of the
// library: fixtures are made from the file layouts alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<uint8_t> Bytes;

void Fixture_PutU8(Bytes* out, uint8_t value);
void Fixture_PutU16(Bytes* out, uint16_t value);
void Fixture_PutI16(Bytes* out, int16_t value);
void Fixture_PutU32(Bytes* out, uint32_t value);
void Fixture_PutI32(Bytes* out, int32_t value);
void Fixture_PutBytes(Bytes* out, const Bytes& bytes);

// Little-endian reads at a byte offset, for tests that check what a writer produced.
// Out-of-range offsets read as 0.
uint16_t Fixture_U16At(const Bytes& bytes, size_t offset);
int16_t Fixture_I16At(const Bytes& bytes, size_t offset);
uint32_t Fixture_U32At(const Bytes& bytes, size_t offset);
int32_t Fixture_I32At(const Bytes& bytes, size_t offset);

int Fixture_FileWrite(const std::string& path, const Bytes& bytes);    // create or truncate; 1 on success
Bytes Fixture_FileRead(const std::string& path);                       // whole file; empty when unreadable
