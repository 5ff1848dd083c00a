#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/conversion_error.h"
#include "automation/run_state.h"
#include "platform/automation.h"
#include "platform/codepage936.h"
#include "platform/text.h"
#include "standins/cad/application.h"
#include "standins/word/word_application.h"
#include "tests/support/recording_port.h"
#include "word2cad/word_to_cad.h"

namespace gw::word2cad {
namespace {

using Strings = std::vector<std::string>;

class WordToCadRun : public ::testing::Test {
 protected:
  WordToCadRun() {
    cookies_.push_back(cad::registerRunning(cadApp, "AutoCAD.Application"));
    wordCookie = wordApp->registerAs("Word.Application");
  }
  ~WordToCadRun() override {
    for (auto cookie : cookies_) runningObjects().revoke(cookie);
    runningObjects().revoke(wordCookie);
  }

  // The selection: `text` and the paragraph mark the word processor ends it with.
  void select(std::u16string_view text) {
    wordApp->document().setText(text);
    wordApp->document().selectAll();
  }
  // The worked example's rectangle: 150 wide, 60 high, upper-left corner at (10, 100).
  void pickWorkedRectangle() {
    cadApp->picks().push(10, 100);
    cadApp->picks().push(160, 40);
  }
  void run() { RunWordToCad(state, port); }

  std::vector<const cad::Entity*> texts() const {
    std::vector<const cad::Entity*> out;
    for (const cad::Entity& e : cadApp->drawing().entities())
      if (e.kind == cad::EntityKind::Text) out.push_back(&e);
    return out;
  }
  void expectRestored() const {
    EXPECT_TRUE(port.enabled.at("DRBWord"));
    EXPECT_FALSE(port.enabled.at("DRBCanWord"));
    EXPECT_EQ(port.events.back(), "foreground");
  }

  std::shared_ptr<CallHooks> cadHooks = std::make_shared<CallHooks>();
  std::shared_ptr<cad::Application> cadApp = cad::Application::create(cadHooks);
  std::shared_ptr<word::Application> wordApp = word::Application::create();
  gw::testing::RecordingPort port;
  automation::RunState state;
  RunningObjectTable::Cookie wordCookie = 0;

 private:
  std::vector<RunningObjectTable::Cookie> cookies_;
};

TEST_F(WordToCadRun, WorkedExample) {
  select(std::u16string(129, u'x'));  // 130 bytes with the paragraph mark
  pickWorkedRectangle();
  run();
  const auto placed = texts();
  ASSERT_EQ(placed.size(), 4u);
  const std::size_t lengths[] = {35, 35, 35, 24};
  const double below[] = {11.90476, 23.80952, 35.71429, 47.61905};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const cad::TextProps& t = placed[i]->text;
    EXPECT_EQ(t.contents.size(), lengths[i]);
    EXPECT_EQ(t.insertion.x, 10.0);
    EXPECT_NEAR(100.0 - t.insertion.y, below[i], 1e-5);
    EXPECT_EQ(t.insertion.z, 0.0);
    EXPECT_NEAR(t.height, 5.95238, 1e-5);
    EXPECT_EQ(t.widthFactor, 1.0);
  }
  EXPECT_EQ(placed[3]->text.contents, std::u16string(24, u'x'));  // the mark ends the row
  EXPECT_EQ(port.gaugeHistory("GaugeWord"), (Strings{"0", "27", "54", "81", "100"}));
  EXPECT_TRUE(port.eventsOf("message").empty());
  expectRestored();
}

// The worked example's rows of 35 bytes, the first cut where a space follows: the next row
// starts after the space, as a word processor wraps, and every byte still counts as placed.
TEST_F(WordToCadRun, ARowCutAtASpaceContinuesWithoutIt) {
  select(std::u16string(35, u'x') + u" " + std::u16string(93, u'y'));  // 130 bytes with the mark
  pickWorkedRectangle();
  run();
  std::vector<std::u16string> rows;
  for (const cad::Entity* e : texts()) rows.push_back(e->text.contents);
  EXPECT_EQ(rows,
            (std::vector<std::u16string>{std::u16string(35, u'x'), std::u16string(35, u'y'),
                                         std::u16string(35, u'y'), std::u16string(23, u'y')}));
  EXPECT_EQ(port.gauges.at("GaugeWord"), 100);
}

TEST_F(WordToCadRun, ShortSelectionIsOneTextOnTheFirstBaseline) {
  port.texts["CBXWtoHFactorWord"] = "0.80";
  select(u"短");
  pickWorkedRectangle();
  run();
  const auto placed = texts();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]->text.contents, u"短");
  EXPECT_NEAR(placed[0]->text.insertion.y, 100.0 - placed[0]->text.height / 0.5, 1e-9);
  EXPECT_EQ(placed[0]->text.widthFactor, 0.8);
  EXPECT_EQ(port.gauges.at("GaugeWord"), 100);
}

// 105 bytes in 178 × 4.8 units: one row of 104 bytes (the row count 1.006 is rounded down),
// so one character is left over. The run is complete; the status text says so.
TEST_F(WordToCadRun, TextLeftOverAfterTheLastRowIsToldInTheStatusText) {
  wordApp->document().setText(std::u16string(105, u'x'));
  wordApp->document().select(0, 105);  // without the paragraph mark
  cadApp->picks().push(0, 4.8);
  cadApp->picks().push(178, 0);
  run();
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0]->text.contents, std::u16string(104, u'x'));
  EXPECT_EQ(port.eventsOf("status"), (Strings{"选定区域放不下全部文字，1个字符未放入."}));
  EXPECT_EQ(port.gauges.at("GaugeWord"), 99);
  expectRestored();
  EXPECT_TRUE(port.eventsOf("message").empty());
}

TEST_F(WordToCadRun, RowsNeverSplitATwoByteCharacter) {
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"a中文bc表格";
  select(text);
  pickWorkedRectangle();
  run();
  std::u16string joined;
  for (const cad::Entity* e : texts()) {
    EXPECT_EQ(e->text.contents.find(u'?'), std::u16string::npos);
    joined += e->text.contents;
  }
  EXPECT_EQ(joined, text);
}

// Characters outside the code page arrive as they are, and each paragraph starts a row.
TEST_F(WordToCadRun, EveryCharacterArrivesAndParagraphsEndRows) {
  select(u"Ø12@150\rfaçade\r\r한국어 텍스트\tend");
  pickWorkedRectangle();
  run();
  std::vector<std::u16string> rows;
  for (const cad::Entity* e : texts()) rows.push_back(e->text.contents);
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"Ø12@150", u"façade", u"한국어 텍스트 end"}));
  EXPECT_EQ(port.gauges.at("GaugeWord"), 100);
  EXPECT_TRUE(port.eventsOf("status").empty());
}

TEST_F(WordToCadRun, CornerLeftOfTheOriginIsAskedForAgain) {
  cadApp->picks().push(10, 100);
  cadApp->picks().push(5, 40);
  cadApp->picks().push(160, 100);
  cadApp->picks().push(160, 40);
  select(std::u16string(129, u'x'));
  run();
  EXPECT_EQ(texts().size(), 4u);
  EXPECT_EQ(state.entitiesAdded, 4);  // the texts it added, counted by the run
  EXPECT_EQ(cadApp->prompts().size(), 4u);
}

TEST_F(WordToCadRun, CancelStopsBeforeTheNextRowAndKeepsThePlacedOnes) {
  cadHooks->runOn("ModelSpace", "AddText", When::nth(2), [this] { state.cancelFlag = 1; });
  select(std::u16string(129, u'x'));
  pickWorkedRectangle();
  run();
  EXPECT_EQ(texts().size(), 2u);
  EXPECT_EQ(port.gauges.at("GaugeWord"), 54);
  expectRestored();
}

TEST_F(WordToCadRun, AbortedPickEndsSilently) {
  select(u"text");
  cadApp->picks().push(10, 100);
  run();
  EXPECT_TRUE(texts().empty());
  EXPECT_TRUE(port.eventsOf("message").empty());
  EXPECT_TRUE(port.gaugeHistory("GaugeWord").empty());
  expectRestored();
}

TEST_F(WordToCadRun, NoWordProcessorIsAnsweredWithItsMessage) {
  for (bool registered : {false, true}) {
    port.events.clear();
    if (!registered)
      runningObjects().revoke(wordCookie);
    else
      wordApp->callHooks().raiseOn("Application", "Application", When::always());
    if (registered) wordCookie = wordApp->registerAs("Word.Application");
    pickWorkedRectangle();
    run();
    EXPECT_EQ(port.eventsOf("message"), (Strings{"Word错误，你必须启动它！"})) << registered;
    EXPECT_TRUE(port.eventsOf("slide").empty());
    EXPECT_EQ(cadApp->picks().remaining(), 2u);
    cadApp->picks().clear();
  }
}

struct Failure {
  const char* what;
  const char* selection;  // UTF-8; the paragraph mark is added
  const char* fillFactor;
};

class ArithmeticFailure : public WordToCadRun, public ::testing::WithParamInterface<Failure> {};

TEST_P(ArithmeticFailure, IsReportedAfterTheRestoreWithNothingPlaced) {
  port.texts["CBXFillFactorWord"] = GetParam().fillFactor;
  wordApp->document().setText(utf8ToUtf16(GetParam().selection));
  if (std::string(GetParam().selection).empty()) wordApp->document().select(0, 0);
  pickWorkedRectangle();
  EXPECT_THROW(run(), automation::ConversionError) << GetParam().what;
  EXPECT_TRUE(texts().empty());
  expectRestored();
}

INSTANTIATE_TEST_SUITE_P(Cases, ArithmeticFailure,
                         ::testing::Values(Failure{"empty selection", "", "0.50"},
                                           Failure{"fill factor 0", "text", "0"},
                                           Failure{"negative fill factor", "text", "-0.5"}));

TEST_F(WordToCadRun, FactorThatIsNoNumberIsReported) {
  port.texts["CBXWtoHFactorWord"] = "1,5";
  select(u"text");
  pickWorkedRectangle();
  EXPECT_THROW(run(), automation::ConversionError);
  EXPECT_TRUE(texts().empty());
  expectRestored();
}

TEST_F(WordToCadRun, FailingAddTextKeepsTheRowsBefore) {
  cadHooks->raiseOn("ModelSpace", "AddText", When::nth(3), "planted");
  select(std::u16string(129, u'x'));
  pickWorkedRectangle();
  EXPECT_THROW(run(), AutomationError);
  EXPECT_EQ(texts().size(), 2u);
  expectRestored();
}

// A new text takes the width factor of the current text style (1 in a new drawing): the first
// text tells whether the texts need to be given theirs.
TEST_F(WordToCadRun, EachRowIsOneAddTextAndTheWidthFactorOnlyWhereTheStyleHasAnother) {
  for (const char* widthFactor : {"1.00", "0.80"}) {
    SCOPED_TRACE(widthFactor);
    port.texts["CBXWtoHFactorWord"] = widthFactor;
    const std::size_t before = texts().size();
    select(std::u16string(129, u'x'));
    pickWorkedRectangle();
    cadHooks->clearLog();
    cadHooks->setRecording(true);
    run();
    Strings body(cadHooks->log().begin() + 7, cadHooks->log().end() - 1);
    const bool given = widthFactor[0] == '0';
    Strings expected{"ModelSpace.AddText", "Text.ScaleFactor"};
    if (given) expected.push_back("Text.ScaleFactor=");
    for (int row = 2; row <= 4; ++row) {
      expected.push_back("ModelSpace.AddText");
      if (given) expected.push_back("Text.ScaleFactor=");
    }
    EXPECT_EQ(body, expected);
    ASSERT_EQ(texts().size(), before + 4);
    for (std::size_t i = before; i < texts().size(); ++i)
      EXPECT_EQ(texts()[i]->text.widthFactor, given ? 0.8 : 1.0);
  }
}

// Live every call crosses into the other program: a long text costs one call into the CAD
// program per row it lays out, and the word processor is asked for the selection once.
TEST_F(WordToCadRun, CallsPerLaidOutText) {
  std::u16string text;
  for (int i = 0; i < 20; ++i)
    text +=
        u"施工说明\r1. 钢板厚度10 mm，表面除锈后涂防锈漆两遍。\r2. 水泥采用P.O "
        u"42.5普通硅酸盐水泥，进场需复检。\r";
  select(text);
  cadApp->picks().push(0, 500);
  cadApp->picks().push(300, 0);
  run();
  const auto rows = static_cast<double>(texts().size());
  ASSERT_GE(rows, 50.0);
  EXPECT_LE(static_cast<double>(cadHooks->callCount()) / rows, 1.2);
  EXPECT_LE(static_cast<double>(wordApp->callHooks().callCount()) / rows, 0.1);
}

}  // namespace
}  // namespace gw::word2cad
