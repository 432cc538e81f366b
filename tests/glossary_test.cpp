// The glossary's lines: found by their key, each one line with its English,
// and the minus and the no-break spaces as the screen writes them.
#include "core/readout/glossary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/experiment/sampling_methods.h"

namespace {

TEST(Glossary, FindsEachTermByItsKey) {
  EXPECT_EQ(core::GlossaryEntryOf("clopper-pearson")->term, "интервал Клоппера — Пирсона");
  EXPECT_EQ(core::GlossaryEntryOf("rms-error")->termEnglish, "root-mean-square error");
  EXPECT_EQ(core::GlossaryEntryOf("no-such-term"), nullptr);
  // Each method beside the mean-value one has its line, under its key.
  for (const core::SamplingMethod method : core::kSamplingMethods) {
    const core::GlossaryEntry* entry = core::GlossaryEntryOf(core::MethodKey(method));
    ASSERT_NE(entry, nullptr) << core::MethodKey(method);
    EXPECT_EQ(entry->term, core::MethodName(method));
  }
}

TEST(Glossary, EveryLineIsOneLineWithTheScreensMinus) {
  std::set<std::string_view> keys;
  for (const core::GlossaryEntry& entry : core::kGlossary) {
    EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
    for (const std::string_view text : {entry.term, entry.line, entry.termEnglish, entry.lineEnglish}) {
      EXPECT_FALSE(text.empty()) << entry.key;
      EXPECT_EQ(text.find('\n'), std::string_view::npos) << text;
      // A minus between figures is U+2212, never the hyphen.
      for (std::size_t i = 1; i + 1 < text.size(); ++i)
        EXPECT_FALSE(text[i] == '-' && (text[i - 1] == ' ' || text[i - 1] == 'E')) << text;
    }
    // «95 %» with a no-break space, in Russian.
    EXPECT_EQ(entry.line.find("95 %"), std::string_view::npos) << entry.line;
  }
}

}  // namespace
