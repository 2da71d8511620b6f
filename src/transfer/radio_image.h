#pragma once
// The radio's memory image: which block of 16 bytes holds what, how each
// byte is computed from the programming data when the radio is programmed,
// and how each byte goes back into the data when the radio is read. The
// radio reads this layout, so every address, bit and filler byte is part of a
// device format.
//
// Nothing here touches the screen or the serial port: the transfer asks for
// the places of the blocks in order, encodes or decodes one block at a time,
// and only moves the blocks over the line.
//
// Memory map: blocks 1-5 the system directory, 6 the common data, 7-12 the
// DTMF memories and the ANI code, 13-122 the 110 memories of systems and
// groups (121-122 also the read-protection area), 123 the Group Memory
// block, 124 sixteen zero bytes. Block k starts at 0040h + 16 (k - 1).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "main/shared_data.h"
#include "platform/one_based.h"

namespace mz {

// 16 bytes of the radio's memory, byte 0 first.
using RadioBlock = std::array<std::uint8_t, 16>;

inline constexpr int FirstDirectoryBlock = 1;
inline constexpr int LastDirectoryBlock = 5;
inline constexpr int CommonDataBlock = 6;
inline constexpr int FirstDtmfBlock = 7;
inline constexpr int LastDtmfBlock = 12;
inline constexpr int FirstMemoryBlock = 13;   // memory 1
inline constexpr int LastMemoryBlock = 122;   // memory 110
inline constexpr int GroupMemoryBlock = 123;
inline constexpr int ZeroBlock = 124;
inline constexpr int ImageBlocks = 124;

// Address of block k (1-124): 0040h + 16 (k - 1).
constexpr int BlockAddress(int block) { return 0x0040 + 16 * (block - 1); }

// ---- Value encodings (texts of upper-case hexadecimal digits) ----

// 0-15 for "0"-"9" and "A"-"F"; 0 for any other character.
int HexDigitValue(char c);
// One byte: "FF" below 0; "0" and the digit for 0-15; otherwise the first two
// digits of the hexadecimal form (256 and more give their two leading digits).
std::string Hex2(int value);
std::uint8_t Hex2Byte(int value);
// Two bytes, high first: "FFFF" below 0, else the last four hexadecimal digits.
std::string Hex4(int value);
std::uint16_t Hex4Word(int value);
// DTMF digits as n hexadecimal digits: trailing blanks dropped, "P" -> A,
// blank -> B, "*" -> E, "#" -> F, digits copied, padded with B, cut to n.
std::string DigitNibbles(std::string_view text, int n);
// The way back: A -> "P", E -> "*", F -> "#", other digits copied; the first
// B ends the text and becomes a blank; cut to n characters.
std::string DigitText(std::string_view digits, int n);
// A tag as 16 digits (8 bytes): blanks at both ends dropped, each character's
// code as two digits, padded with 20h bytes, cut to 8 bytes.
std::string TagHex(std::string_view tag);
// The digit values of a 1-3 character hexadecimal text, right-aligned into
// d1 d2 d3 (blanks around it dropped; missing digits 0; other characters 0).
std::array<int, 3> SplitHexDigits(std::string_view text);

// A block as its 32 line digits, and back (HexDigitValue for every digit, so
// a digit that is not hexadecimal counts as 0; missing digits count as 0).
std::string BlockDigits(const RadioBlock& block);
RadioBlock BlockFromDigits(std::string_view digits);

// ---- Layout ----

enum class BlockRole {
  Directory,    // blocks 1-5: Index = block number, systems 2k - 1 and 2k
  CommonData,   // block 6
  DtmfAni,      // blocks 7-12: Index = block number
  System,       // a system's own block: System = s, Index = 1..SystemBlockCount
  Group,        // a group's block: System = owner s, Index = group slot g
  GroupMemory,  // block 123
  Zeros,        // block 124
};

struct BlockPlace {
  int Block = 0;  // 1-124; the address is BlockAddress(Block)
  BlockRole Role = BlockRole::Directory;
  int System = 0;
  int Index = 0;
  friend bool operator==(const BlockPlace&, const BlockPlace&) = default;
};

// The memories of one system in image order: its own blocks, then one block
// per group. The transfer looks at the keyboard after each of the two runs.
struct SystemPlaces {
  int System = 0;
  std::vector<BlockPlace> Own;
  std::vector<BlockPlace> Groups;
};

// Own blocks of a system of this type: CONVENTIONAL 1, MOTOROLA 2, other 4.
int SystemBlockCount(int systemType);
// Groups of system s as the image counts them: none unless both range
// entries are above 0; the slots are kept within 1-109.
int SystemGroupCount(const ProgrammingData& data, int s);

// The memories the image of data takes: the own blocks of systems
// 1..NumSystems and one block for each of their groups. More than the
// radio's 110 do not fit; Program refuses such data before it sends anything.
int ImageMemories(const ProgrammingData& data);

// Blocks 1-12 in order.
std::vector<BlockPlace> HeadPlaces();
// The used memories, from block 13 on without gaps, for systems
// 1..NumSystems. Never goes past block 122: what ImageMemories counts beyond
// the radio's memories has no place.
std::vector<SystemPlaces> MemoryPlaces(const ProgrammingData& data);
BlockPlace GroupMemoryPlace();
BlockPlace ZeroPlace();
// Every block Program writes, in order: blocks 1-12, the used memories,
// 123 and 124; only block 1 when NumSystems is 0.
std::vector<BlockPlace> ProgramPlaces(const ProgrammingData& data);

// ---- Program ----

// The 16 bytes of the block at place. Takes the data by reference because an
// LTR system's Data Rate outside 1-41 is set to 21 in the record itself.
RadioBlock EncodeBlock(ProgrammingData& data, const BlockPlace& place);

struct ImageLine {
  BlockPlace Place;
  RadioBlock Bytes{};
};
// Every block Program writes, in order, with its bytes.
std::vector<ImageLine> EncodeImage(ProgrammingData& data);

// ---- Read ----

enum class DecodeResult {
  Continue,    // go on with the next block
  EmptyRadio,  // block 1 said the radio holds no systems: reading ends, successfully
};

// Turns the block read from place back into data. Blocks must come in the
// order a Read takes them: blocks 1-12 (HeadPlaces), then MemoryPlaces(data)
// computed after the directory, then GroupMemoryPlace(). Block 1 starts the
// decoding (counters and ranges to zero). Any bytes are safe: values that
// would leave the data unusable (counts past the radio's memories, indexes
// outside the value tables) are brought into range.
DecodeResult DecodeBlock(ProgrammingData& data, const BlockPlace& place, const RadioBlock& block);

// The radio's whole memory, block k at [k] (for the simulated radio, tests
// and the benchmark).
using RadioMemory = platform::Table<RadioBlock, ImageBlocks>;
// Writes every block Program writes into memory (other blocks unchanged).
void EncodeImage(ProgrammingData& data, RadioMemory& memory);
// Reads the image as a Read does, block by block, into data.
DecodeResult DecodeImage(ProgrammingData& data, const RadioMemory& memory);

}  // namespace mz
