// Word→ACAD on 10 KB and 1 MB of selected text: reading the selection, the layout and one
// AddText per row (with a ScaleFactor where the style's width factor is not the one asked
// for). The cost should grow linearly with the text; the automation calls per laid-out text
// into each application are what a live run costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "automation/conversion_run.h"
#include "automation/run_state.h"
#include "platform/automation.h"
#include "platform/codepage936.h"
#include "standins/cad/application.h"
#include "standins/word/word_application.h"
#include "tools/terminal_port.h"
#include "word2cad/text_placement.h"

namespace {

using namespace gw;

// Mixed text of about `bytes` bytes in the system code page: words, Chinese and paragraphs.
std::u16string sampleText(std::int64_t bytes) {
  const std::u16string piece = u"Gridwell 表格 row of text, 中文字符 mixed.\n";
  const auto pieceBytes = static_cast<std::int64_t>(toCp936(piece).size());
  std::u16string text;
  for (std::int64_t n = 0; n + pieceBytes <= bytes; n += pieceBytes) text += piece;
  return text;
}

void PlaceText(benchmark::State& state) {
  auto word = word::Application::create();
  word->document().setText(sampleText(state.range(0)));
  tools::TerminalPort port(nullptr);  // shows nothing, the design values of the options
  automation::PickedRectangle rect{Variant(makePoint(0, 1000)), Variant(makePoint(1000, 0))};
  std::uint64_t cadCalls = 0, wordCalls = 0;
  double texts = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto cadHooks = std::make_shared<CallHooks>();
    auto cad = cad::Application::create(cadHooks);
    automation::RunState run;
    run.wordApplication = Variant(ObjectRef(word));
    run.modelSpace = cad->asVariant().get("ActiveDocument").get("ModelSpace");
    const std::uint64_t cadBefore = cadHooks->callCount();
    const std::uint64_t wordBefore = word->callHooks().callCount();
    state.ResumeTiming();
    word2cad::PlaceText(run, port, rect);
    state.PauseTiming();
    cadCalls = cadHooks->callCount() - cadBefore;
    wordCalls = word->callHooks().callCount() - wordBefore;
    texts = static_cast<double>(cad->drawing().size());
    state.ResumeTiming();
  }
  state.counters["cad_calls_per_text"] = static_cast<double>(cadCalls) / texts;
  state.counters["word_calls_per_text"] = static_cast<double>(wordCalls) / texts;
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(PlaceText)->Arg(10 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
