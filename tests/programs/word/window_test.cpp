// gridwell-word's window: the document's text read-only, the selection made in it read
// through automation as Selection.Text (paragraphs ending in "\r"), a selection set through
// automation shown, and the File menu without saving.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

#include "platform/automation.h"
#include "programs/word/core/program_arguments.h"
#include "programs/word/word_window.h"
#include "tests/programs/common/window_test_support.h"

namespace gw::programs::word {
namespace {

const QString kNotes = QStringLiteral(GW_TEST_DOCUMENTS "/site-notes.docx");
const QString kNotesText = QStringLiteral(GW_TEST_DOCUMENTS "/site-notes.txt");

class WordWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("gridwell-word.ini")),
                                           QSettings::IniFormat);
    window = std::make_unique<WordWindow>(settings.get());
    window->questions().showError = [this](const QString& text) { errors << text; };
    window->resize(700, 400);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    view = window->textView();
  }

  static Variant word() { return getActiveObject("Word.Application"); }
  static std::u16string selectedText() { return word().get("Selection").get("Text").toString(); }

  QImage screenshot(const QString& name) {
    return programs::testing::keptScreenshot(window.get(), name, QStringLiteral(GW_SCREENSHOT_DIR));
  }
  // The middle of the character at `position`, in the viewport's pixels.
  QPoint at(int position) {
    QTextCursor cursor(view->document());
    cursor.setPosition(position);
    return view->cursorRect(cursor).center() + QPoint(1, 0);
  }

  QTemporaryDir dir;
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<WordWindow> window;
  QPlainTextEdit* view = nullptr;
  QStringList errors;
};

TEST_F(WordWindowTest, TheSelectionMadeInTheViewIsTheSelectionCallersRead) {
  ASSERT_TRUE(window->openFile(kNotes));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("site-notes.docx[*] - gridwell-word"));
  EXPECT_TRUE(view->isReadOnly());
  EXPECT_EQ(view->document()->blockCount(), 5) << "four paragraphs and the place after the last";
  EXPECT_EQ(view->document()->firstBlock().text(), QStringLiteral("施工说明"));
  EXPECT_EQ(selectedText().size(), window->application()->document().text().size())
      << "a document opens with all of it selected";

  // Keys: the first paragraph with its mark.
  QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(selectedText(), u"");
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(selectedText(), u"施工说明\r");
  QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(selectedText(), u"施工说明\r1.");
  EXPECT_EQ(word().get("Selection").get("End").toInt32(), 7);

  // The mouse: from the second paragraph's "钢" into the third.
  const int from = 8, to = 32;  // "钢板厚度…" up to inside paragraph 3
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(from));
  QTest::mouseMove(view->viewport(), at(to));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(to));
  const std::u16string text = window->application()->document().text();
  EXPECT_EQ(selectedText(), text.substr(from, to - from));
  EXPECT_NE(selectedText().find(u"\r"), std::u16string::npos) << "across a paragraph mark";
  screenshot(QStringLiteral("notes-selected"));
}

TEST_F(WordWindowTest, ASelectionOrTextSetThroughAutomationShows) {
  ASSERT_TRUE(window->openFile(kNotesText));
  word().get("ActiveDocument").call("Range", {5, 9}).call("Select");
  EXPECT_EQ(view->textCursor().selectionStart(), 5);
  EXPECT_EQ(view->textCursor().selectionEnd(), 9);
  EXPECT_EQ(view->textCursor().selectedText(), QStringLiteral("1. 钢"));

  word().get("Selection").put("Text", u"一\r二");
  EXPECT_EQ(view->document()->findBlockByNumber(1).text(), QStringLiteral("一"));
  EXPECT_EQ(view->document()->findBlockByNumber(2).text().left(3), QStringLiteral("二板厚"));
  EXPECT_EQ(view->textCursor().selectedText(), QStringLiteral("一\u2029二"));

  window->select(0, 4);  // --select 0:4
  EXPECT_EQ(selectedText(), u"施工说明");
  window->select(90, 100000);
  EXPECT_EQ(word().get("Selection").get("End").toInt32(),
            static_cast<int>(window->application()->document().text().size()))
      << "positions past the end stop there";
}

// A second copy that waits behind the first for its ProgID says so in its title and in a bar
// above the document, and stops saying so once it serves.
TEST_F(WordWindowTest, AWindowWaitingBehindAnotherProgramSaysSo) {
  ASSERT_TRUE(window->openFile(kNotes));
  auto* bar = window->findChild<QToolBar*>(QStringLiteral("WaitingBar"));
  EXPECT_EQ(bar, nullptr) << "no bar while the program serves";
  window->setWaitingBehind(true, QStringLiteral("Word.Application"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("site-notes.docx[*] - gridwell-word (waiting)"));
  bar = window->findChild<QToolBar*>(QStringLiteral("WaitingBar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(
      window->waitingNotice().contains(QStringLiteral("another gridwell-word serves "
                                                      "Word.Application")));
  screenshot(QStringLiteral("word-waiting"));

  window->setWaitingBehind(false, QStringLiteral("Word.Application"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("site-notes.docx[*] - gridwell-word"));
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(WordWindowTest, OpenCloseAndRecentDocumentsWithoutSaving) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("gridwell-word"));
  EXPECT_THROW(word(), AutomationError) << "no document, no running application";
  EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("ActionSave")));
  EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("ActionNew")));
  ASSERT_TRUE(window->openFile(kNotesText));
  ASSERT_TRUE(window->openFile(kNotes));
  EXPECT_EQ(window->recentFiles(), (QStringList{QFileInfo(kNotes).absoluteFilePath(),
                                                QFileInfo(kNotesText).absoluteFilePath()}));

  const QString bad = dir.filePath(QStringLiteral("bad.docx"));
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a package");
  file.close();
  EXPECT_FALSE(window->openFile(bad));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot open ") + bad));
  EXPECT_EQ(word().get("ActiveDocument").get("Name").toUtf8(), "site-notes.docx");

  window->recentMenu()->actions().value(1)->trigger();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("site-notes.txt[*] - gridwell-word"));
  EXPECT_TRUE(window->closeText());
  EXPECT_FALSE(view->isEnabled());
  EXPECT_TRUE(view->toPlainText().isEmpty());
  EXPECT_THROW(word(), AutomationError);
}

// A paragraph of thousands of characters shows in blocks of the view's own, each starting a
// line, while the positions callers read and set stay the document's.
TEST_F(WordWindowTest, AVeryLongParagraphShowsInBlocksWithItsPositionsKept) {
  std::u16string unbroken(5000, u'x');
  for (std::size_t i = 0; i < unbroken.size(); ++i)
    unbroken[i] = static_cast<char16_t>(u'a' + i % 26);
  std::u16string words;
  for (int i = 0; i < 1000; ++i) words += u"abcd ";
  const QString path = dir.filePath(QStringLiteral("long.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QString::fromStdU16String(unbroken + u"\n" + words + u"\nend\n").toUtf8());
  file.close();
  ASSERT_TRUE(window->openFile(path));
  const std::u16string text = window->application()->document().text();
  ASSERT_EQ(text, unbroken + u"\r" + words + u"\rend\r");

  // The word breaks where it must, the words after a space.
  QStringList blocks;
  for (QTextBlock b = view->document()->firstBlock(); b.isValid(); b = b.next()) blocks << b.text();
  ASSERT_EQ(blocks.size(), 3 + 3 + 2);
  EXPECT_EQ(blocks[0].size(), static_cast<int>(kLongestViewBlock));
  EXPECT_EQ(blocks.mid(0, 3).join(QString()), QString::fromStdU16String(unbroken));
  EXPECT_TRUE(blocks[3].endsWith(QLatin1Char(' ')));
  EXPECT_EQ(blocks.mid(3, 3).join(QString()), QString::fromStdU16String(words));
  EXPECT_EQ(blocks[6], QStringLiteral("end"));

  // Set through automation, shown: the same characters selected.
  word().get("ActiveDocument").call("Range", {4000, 9000}).call("Select");
  QString shown = view->textCursor().selectedText();
  shown.remove(QChar(0x2029));
  std::u16string wanted = text.substr(4000, 5000);
  std::erase(wanted, u'\r');
  EXPECT_EQ(shown, QString::fromStdU16String(wanted));

  // Made in the view, read by callers: from the start of the word's second block to inside
  // the words.
  QTextCursor cursor(view->document()->findBlockByNumber(1));
  cursor.setPosition(view->document()->findBlockByNumber(3).position() + 100,
                     QTextCursor::KeepAnchor);
  view->setTextCursor(cursor);
  EXPECT_EQ(selectedText(), text.substr(kLongestViewBlock, 5101 - kLongestViewBlock));
}

// Positions map to the view and back across the blocks added to long paragraphs, a pair of
// surrogates is never cut, and a short text is shown as it is.
TEST(WordViewText, PositionsMapAcrossAddedBlocks) {
  EXPECT_EQ(viewTextOf(u"a\rb\vc\r").text, u"a\nb\u2028c\n");
  EXPECT_TRUE(viewTextOf(u"a\rb\vc\r").positions.addedBreaks().empty());

  std::u16string text(kLongestViewBlock - 1, u'x');
  text += u"\U0001F600";  // its high half is the block's last place
  text += std::u16string(3 * kLongestViewBlock, u'y') + u"\r";
  const ViewText view = viewTextOf(text);
  const std::vector<std::size_t>& breaks = view.positions.addedBreaks();
  ASSERT_EQ(breaks.size(), 4u);
  EXPECT_EQ(breaks[0], kLongestViewBlock - 1) << "before the pair, not inside it";
  EXPECT_EQ(view.text.size(), text.size() + breaks.size());
  for (std::size_t p = 0; p <= text.size(); ++p) {
    const std::size_t v = view.positions.toView(p);
    ASSERT_EQ(view.positions.toDocument(v), p) << p;
    if (p < text.size() && text[p] != u'\r') {
      ASSERT_EQ(view.text[v], text[p]) << p;
    }
  }
  EXPECT_EQ(view.text[breaks[1] + 1], u'\n') << "a break of the view's own";
  EXPECT_EQ(view.positions.toDocument(breaks[1] + 1), breaks[1]);
}

TEST(WordArguments, DocumentCharactersAndProgIds) {
  ProgramArguments a =
      parseProgramArguments({"--select=3:10", "notes.docx", "--prog-id=Word.Application.11"});
  EXPECT_EQ(a.text, "notes.docx");
  EXPECT_EQ(a.progIds, (std::vector<std::string>{"Word.Application.11"}));
  EXPECT_THROW(parseProgramArguments({"--prog-id", ""}), programs::ArgumentError);
  EXPECT_EQ(a.select, std::make_pair(std::int64_t{3}, std::int64_t{10}));
  EXPECT_EQ(parseProgramArguments({"--select", "0:0"}).select,
            std::make_pair(std::int64_t{0}, std::int64_t{0}));
  for (const char* bad : {"5:2", "-1:3", "3", "a:b", "3:", ":3", "1:2:3", "1:99999999999999999999"})
    EXPECT_THROW(parseProgramArguments({"--select", bad}), programs::ArgumentError) << bad;
}

}  // namespace
}  // namespace gw::programs::word
