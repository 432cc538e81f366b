/*
 * Cuts a stream of bytes into numbered lines, asking its source for one block at a time. Next
 * resumes in block_ where the call before it stopped, between at_ and end_, and refills only once
 * those bytes are used up, so a line may span several blocks.
 */
#include "terminal/line_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace terminal {

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
}  // namespace

LineReader::LineReader(Source source, std::size_t bound) : source_(std::move(source)), bound_(bound) {}

bool LineReader::Next(InputLine& line) {
  line.text.clear();
  line.tooLong = false;
  bool any = false;  // a byte of the line, or its LF, was read
  while (true) {
    if (at_ == end_) {
      if (ended_) break;
      if (block_.empty()) block_.resize(kBlockSize);
      at_ = 0;
      end_ = source_(block_.data(), block_.size());
      if (end_ == 0) {
        // Kept across calls, so that the source is not asked again after its end.
        ended_ = true;
        break;
      }
    }
    const char* begin = block_.data() + at_;
    const char* stop = block_.data() + end_;
    const char* newline = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(stop - begin)));
    const char* last = newline != nullptr ? newline : stop;
    any = true;
    if (!line.tooLong) {
      // Cannot wrap below 0, as no append exceeds it: at bound 4 with "A=12" held it is 0, and one
      // more byte makes the line too long.
      const std::size_t room = bound_ - line.text.size();
      const auto size = static_cast<std::size_t>(last - begin);
      line.text.append(begin, std::min(size, room));
      if (size > room) {
        line.tooLong = true;
        line.text.clear();
        line.text.shrink_to_fit();
      }
    }
    at_ = static_cast<std::size_t>(last - block_.data());
    if (newline != nullptr) {
      ++at_;
      break;
    }
  }
  if (!any) return false;
  line.number = ++number_;
  return true;
}

}  // namespace terminal
