#include "core/readout/csv_line.h"

#include <utility>

namespace core {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Blanks at an end that a reader may trim: ASCII ones and the no-break
// spaces a regional thousands separator is made of.
bool BlankAtAnEnd(std::string_view text) {
  if (text.empty()) return false;
  if (IsBlank(text.front()) || IsBlank(text.back())) return true;
  for (const std::string_view space : {std::string_view("\xC2\xA0"), std::string_view("\xE2\x80\xAF")}) {
    if (text.starts_with(space) || text.ends_with(space)) return true;
  }
  return false;
}

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string CsvField(std::string_view text) {
  const bool quote = text.find_first_of(",\"\n\r") != std::string_view::npos || BlankAtAnEnd(text);
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

std::string CsvLine(std::span<const std::string> fields) {
  // A lone empty field written bare would be a blank line, which is no record.
  if (fields.size() == 1 && fields.front().empty()) return "\"\"";
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line;
}

CsvReader::CsvReader(Source source, std::size_t bound) : source_(std::move(source)), bound_(bound) {}

bool CsvReader::Refill() {
  if (ended_ || !error_.empty()) return false;
  if (block_.empty()) block_.resize(kBlockSize);
  at_ = 0;
  end_ = 0;
  // The first block holds at least the byte order mark's length, where the
  // input is that long, so that the mark is seen whole.
  do {
    const std::size_t got = source_(block_.data() + end_, block_.size() - end_);
    if (got == 0) {
      ended_ = true;
      break;
    }
    end_ += got;
  } while (!started_ && end_ < kByteOrderMark.size());
  if (!started_) {
    started_ = true;
    if (std::string_view(block_.data(), end_).starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
  }
  return at_ < end_;
}

bool CsvReader::Next(CsvRecord& record) {
  record.fields.clear();
  record.line = line_;
  if (!error_.empty()) return false;
  enum class State { Field, Quoted, QuoteInQuoted } state = State::Field;
  std::string field;
  bool anything = false;   // the record has begun
  bool carriage = false;   // a CR outside quotes, waiting to see whether an LF follows
  std::size_t bytes = 0;   // of the record
  const auto fail = [&](const std::string& why) {
    error_ = "line " + std::to_string(record.line) + ": " + why;
    return false;
  };
  while (true) {
    if (at_ == end_ && !Refill()) break;
    const char c = block_[at_++];
    if (c == '\0') {
      if (!anything && field.empty()) record.line = line_;
      return fail("a NUL byte: this is no text");
    }
    if (++bytes > bound_) return fail("a row longer than " + std::to_string(bound_) + " bytes");
    if (state == State::Quoted) {
      if (c == '"') state = State::QuoteInQuoted;
      else field += c;
      if (c == '\n') ++line_;
      continue;
    }
    if (state == State::QuoteInQuoted) {
      state = State::Field;
      if (c == '"') {
        field += c;
        state = State::Quoted;
        continue;
      }
    }
    if (carriage) {
      carriage = false;
      if (c != '\n') {
        field += '\r';
        anything = true;
      }
    }
    if (!anything && field.empty()) record.line = line_;
    if (c == '"' && field.empty()) {
      state = State::Quoted;
      anything = true;
    } else if (c == ',') {
      record.fields.push_back(std::move(field));
      field.clear();
      anything = true;
    } else if (c == '\r') {
      carriage = true;
    } else if (c == '\n') {
      ++line_;
      if (anything || !field.empty()) {
        record.fields.push_back(std::move(field));
        return true;
      }
      bytes = 0;  // a blank line, no record
    } else {
      field += c;
      anything = true;
    }
  }
  if (state == State::Quoted) return fail("a quoted field does not end");
  if (carriage) {
    field += '\r';
    anything = true;
  }
  if (anything || !field.empty()) {
    record.fields.push_back(std::move(field));
    return true;
  }
  return false;
}

std::vector<CsvRecord> ReadCsvText(std::string_view text, std::string* error) {
  CsvReader reader([&text](char* into, std::size_t size) {
    const std::size_t n = text.copy(into, size);
    text.remove_prefix(n);
    return n;
  });
  std::vector<CsvRecord> records;
  CsvRecord record;
  while (reader.Next(record)) records.push_back(record);
  if (error != nullptr) *error = reader.Error();
  return records;
}

}  // namespace core
