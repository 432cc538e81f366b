// Lines of standard input, each held to a bound: a line longer than the
// bound is read no further than it, passed over to its end and told as too
// long, so that memory stays flat whatever the input and the next line is
// still read.
//
//   "A=0\nB=1"              -> {1, "A=0"}, {2, "B=1"}
//   "A=0\r\n\n"             -> {1, "A=0\r"}, {2, ""}
//   bound 4, "A=123\nB=1\n" -> {1, too long}, {2, "B=1"}
//   bound 4, "A=123"        -> {1, too long}
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace terminal {

// A line of words for every box and a seed is far below it: a box holds at
// most 255 characters.
inline constexpr std::size_t kLineBound = 64 * 1024;

struct InputLine {
  int number = 0;  // 1: the first
  std::string text;  // without its LF; empty where the line is too long
  bool tooLong = false;
};

class LineReader {
 public:
  // Fills up to `size` bytes at `into`; how many it filled, 0 at the end.
  using Source = std::function<std::size_t(char* into, std::size_t size)>;

  explicit LineReader(Source source, std::size_t bound = kLineBound);
  // The next line; false at the end of the input.
  bool Next(InputLine& line);

 private:
  Source source_;
  std::size_t bound_;
  std::vector<char> block_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  int number_ = 0;
};

}  // namespace terminal
