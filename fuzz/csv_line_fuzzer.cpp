// Reads arbitrary bytes as CSV, fed in blocks of the sizes the first byte
// chooses, and holds every outcome against the reader's contract: no record
// longer than the bound, lines that only grow, an error only where it stops,
// and every record written again by CsvLine reading back as the same fields.
//
// Input: one byte (the block size, 1 to 256), then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/readout/csv_line.h"

namespace {
constexpr std::size_t kBound = 512;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block = static_cast<std::size_t>(data[0]) + 1;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  core::CsvReader reader(
      [&](char* into, std::size_t room) {
        const std::size_t n = text.copy(into, room < block ? room : block);
        text.remove_prefix(n);
        return n;
      },
      kBound);
  core::CsvRecord record;
  int line = 0;
  while (reader.Next(record)) {
    if (record.line <= line) std::abort();
    line = record.line;
    std::size_t bytes = record.fields.size() - 1;  // the commas
    for (const std::string& field : record.fields) bytes += field.size();
    if (bytes > kBound) std::abort();
    std::string error;
    // Under a line of its own, as a row stands under the header.
    const std::vector<core::CsvRecord> again =
        core::ReadCsvText("h\r\n" + core::CsvLine(record.fields) + "\r\n", &error);
    if (!error.empty() || again.size() != 2 || again[1].fields != record.fields) std::abort();
  }
  return 0;
}
