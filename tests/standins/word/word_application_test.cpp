#include "standins/word/word_application.h"

#include <gtest/gtest.h>

#include "platform/automation.h"

namespace gw::word {
namespace {

class WordStandIn : public ::testing::Test {
 protected:
  std::shared_ptr<Application> app = Application::create();
  // Wraps the same application object, so a change made through app shows when read through word,
  // and the reverse.
  Variant word{ObjectRef(app)};
};

TEST_F(WordStandIn, ParagraphsEndInCarriageReturnsAndTheWholeTextIsSelected) {
  // Both \n and \r\n become \r, and a closing \r is appended because the text lacks one.
  app->document().setText(u"第一行\n第二行\r\nthird");
  EXPECT_EQ(word.get("Application").get("Selection").get("Text").toString(),
            u"第一行\r第二行\rthird\r");
  // Text that already ends in \r keeps a single terminator rather than gaining a second.
  app->document().setText(u"ends\r");
  EXPECT_EQ(app->document().text(), u"ends\r");
}

TEST_F(WordStandIn, SelectionAndRangesFollowPositions) {
  app->document().setText(u"abcdef");
  Variant selection = word.get("Selection");
  selection.put("Start", std::int32_t{1});
  // End is exclusive: Start 1 and End 4 cover characters 1, 2 and 3, which are 'bcd'.
  selection.put("End", std::int32_t{4});
  EXPECT_EQ(selection.get("Text").toString(), u"bcd");
  // Range(2, 99) runs from position 2 to the end, so it includes the paragraph mark that setText
  // appended.
  EXPECT_EQ(word.get("ActiveDocument").call("Range", {2, 99}).get("Text").toString(),
            u"cdef\r");  // clamped to the text
  // Writing a longer text into Range(0, 2) replaces 'ab' and shifts the rest: 'abcdef\r' becomes
  // 'XY Zcdef\r'.
  word.get("ActiveDocument").call("Range", {0, 2}).put("Text", Variant(u"XY Z"));
  EXPECT_EQ(app->document().text(), u"XY Zcdef\r");
}

TEST_F(WordStandIn, RegisteredUnderItsProgIdAndFaultsCanBePlanted) {
  auto cookie = app->registerAs();
  Variant found = getActiveObject("word.application");
  // Arms a failure for the next Text read on a Range. The Selection read below trips it, so only
  // the first read throws.
  app->callHooks().raiseOn("Range", "Text", When::next());
  EXPECT_THROW(found.get("Selection").get("Text"), AutomationError);
  EXPECT_NO_THROW(found.get("Selection").get("Text"));
  // Takes the application out of the running-object table so that later lookups by ProgID no
  // longer find it.
  runningObjects().revoke(cookie);
}

struct ChangeLog : DocumentObserver {
  // Each override appends a tag, so the vector records the order of notifications.
  void textChanged() override { lines.push_back("text"); }
  void selectionChanged() override { lines.push_back("selection"); }
  std::vector<std::string> lines;
};

TEST_F(WordStandIn, TheObserverHearsOfTextAndSelectionChangesThroughAutomation) {
  ChangeLog log;
  app->document().setObserver(&log);
  app->document().setText(u"abc");
  Variant selection = word.get("Selection");
  selection.put("Start", 1);
  word.get("ActiveDocument").call("Range", {0, 2}).call("Select");
  selection.put("Text", u"x");
  word.get("ActiveDocument").get("Content").get("Text");  // reading changes nothing
  // Six notifications in all. The final read of Content.Text adds none.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"text", "selection", "selection", "selection",
                                                 "text", "selection"}));
  // After the observer is detached, selectAll must not reach the log, so its size stays at six.
  app->document().setObserver(nullptr);
  app->document().selectAll();
  EXPECT_EQ(log.lines.size(), 6u);
}

}  // namespace
}  // namespace gw::word
