// The first press of a process at tick 0, in a process of its own so that
// nothing has drawn from its random source before: fresh, as its draws are
// (the source starts with OldRandSeed 0, which used to call it continued).
// Its JSON says fresh_seed true, and its answer is that of --seed 0.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fracquad/integrand.h"
#include "fracquad/number_rules.h"
#include "fracquad/press_steps.h"
#include "platform/tick_count.h"
#include "terminal/terminal.h"

namespace {

std::string Pressed(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "fracquad");
  for (const char* box : {"A=0", "B=1", "K1=1", "K2=0", "M=0", "function=cos", "N=1000"}) arguments.push_back(box);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(arguments.size());
  const terminal::Program program{"fracquad", fracquad::kInputs, fracquad::kNumberRules,
                                  [](core::PressEngine& press) { fracquad::PressButton1(press); },
                                  [](std::string_view lastJoin) { return core::KeywordsInWords(fracquad::kFamily, lastJoin); }};
  testing::internal::CaptureStdout();
  const int status = terminal::Run(argc, argv.data(), program, core::FormatSettings{".", ","});
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, terminal::kExitOk) << output;
  return output;
}

TEST(FirstPress, AtTickZeroIsFresh) {
  platform::FixTickCount(0u);
  const std::string first = Pressed({"--press", "--format", "json", "--show", "seed"});
  platform::FixTickCount(std::nullopt);
  EXPECT_NE(first.find("\"fresh_seed\":true"), std::string::npos) << first;
  EXPECT_NE(first.find("\"seed\":0"), std::string::npos) << first;
  const std::string seeded = Pressed({"--press", "--format", "json", "--show", "seed", "--seed", "0"});
  const auto answer = [](const std::string& json) { return json.substr(json.find("\"answer\"")).substr(0, 40); };
  EXPECT_EQ(answer(first), answer(seeded));
}

}  // namespace
