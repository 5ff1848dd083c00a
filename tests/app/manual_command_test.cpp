// The manual command of the window with the embedded manual: saved through the dialog where it
// answers, nothing written when it is cancelled, failures reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QAction>

#include "app/manual_store.h"
#include "codecs/manual/embedded_manual.h"
#include "codecs/manual/unit_compress.h"
#include "tests/app/form_fixture.h"

namespace gw::app {
namespace {

namespace fs = std::filesystem;
using gw::testing::FormFixture;
using Bytes = std::vector<std::uint8_t>;

// Answers every request with `answer` (nullopt: cancelled) and keeps the requests.
class AnsweringDialog : public manual::SaveDialog {
 public:
  // The path returned by every ask; left empty, every dialog counts as cancelled.
  std::optional<fs::path> answer;
  std::vector<manual::SaveDialogRequest> requests;
  // The request is recorded before answering, so tests can check both how often the dialog was
  // asked and what it proposed.
  std::optional<fs::path> ask(const manual::SaveDialogRequest& request) override {
    requests.push_back(request);
    return answer;
  }
};

// A window whose manual command saves the embedded manual through `dialog`.
struct ManualWindow {
  // Declared first so it exists when manual is built with its address. fixture comes last because
  // its setup lambda takes &manual.
  AnsweringDialog dialog;
  EmbeddedManualStore manual{&dialog};
  FormFixture fixture{[this](FormServices& services, FormFixture&) { services.manual = &manual; }};
  fs::path folder() const { return fs::path(fixture.folder.path().toStdString()); }
};

// Reads the whole file as bytes; a missing file gives an empty vector, since the stream fails at
// once.
Bytes readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes expandedManual() {
  const auto block = manual::embeddedManual();
  // Decompressing the embedded block from offset 0 gives the exact document the manual command
  // must write.
  return manual::DecompressStream(manual::MemoryStream{Bytes(block.begin(), block.end()), 0}).bytes;
}

TEST(ManualCommand, TheChosenFileReceivesTheManualDocument) {
  const Bytes expected = expandedManual();
  // The first eight bytes of the expected document, checked on their own so a wrong header shows
  // before the full comparison.
  const Bytes signature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  // Toolbar button and menu entry, each saving again: the manual stays held.
  for (const char* command : {"TBGetManual", "MFileGetManual", "TBGetManual"}) {
    SCOPED_TRACE(command);
    ManualWindow w;
    const fs::path target = w.folder() / "manual.doc";
    w.dialog.answer = target;
    w.fixture.action(command)->trigger();
    // The streamed message is evaluated only after the assertion fails, so front() is reached only
    // when a box exists.
    ASSERT_TRUE(w.fixture.boxes.shown.empty()) << w.fixture.boxes.shown.front().text.toStdString();
    const Bytes written = readAll(target);
    ASSERT_GE(written.size(), signature.size());
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), written.begin()));
    EXPECT_EQ(written, expected);
    // Removed before the second trigger so the next check sees a freshly written file, not the
    // first one.
    fs::remove(target);
    w.fixture.action(command)->trigger();
    EXPECT_EQ(readAll(target), expected) << "saved a second time";
    // One request per trigger: each save asks the dialog anew.
    EXPECT_EQ(w.dialog.requests.size(), 2u);
  }
}

TEST(ManualCommand, TheDialogIsAskedForAWordDocumentProposingEmpty) {
  ManualWindow w;
  w.dialog.answer = w.folder() / "[Empty]";  // the proposal accepted as it stands
  w.fixture.form->TBGetManualClick();
  ASSERT_EQ(w.dialog.requests.size(), 1u);
  const manual::SaveDialogRequest& request = w.dialog.requests.front();
  EXPECT_EQ(request.filter, "MS Word 文档(*.doc)|*.doc");
  EXPECT_EQ(request.defaultExtension, "doc");
  EXPECT_EQ(request.proposedName, "[Empty]");
  EXPECT_TRUE(request.promptBeforeOverwrite);
  // The answer has no extension, so the default extension is appended: [Empty] becomes
  // [Empty].doc, and no file without an extension is written.
  EXPECT_TRUE(fs::exists(w.folder() / "[Empty].doc"));
  EXPECT_FALSE(fs::exists(w.folder() / "[Empty]"));
}

TEST(ManualCommand, ACancelledDialogWritesNothing) {
  ManualWindow w;
  w.dialog.answer.reset();
  w.fixture.form->TBGetManualClick();
  EXPECT_EQ(w.dialog.requests.size(), 1u);
  EXPECT_TRUE(w.fixture.boxes.shown.empty());
  // The folder stays empty: no file is written, not even a partial one.
  EXPECT_TRUE(fs::is_empty(w.folder()));
}

TEST(ManualCommand, AFileThatCannotBeCreatedIsReported) {
  ManualWindow w;
  // The missing subfolder is not created, so creating the file fails.
  w.dialog.answer = w.folder() / "missing" / "manual.doc";
  w.fixture.form->TBGetManualClick();
  ASSERT_EQ(w.fixture.boxes.shown.size(), 1u);
  EXPECT_EQ(w.fixture.boxes.shown.front().icon, BoxIcon::Error);
  EXPECT_TRUE(w.fixture.boxes.shown.front().text.startsWith("Cannot create file"))
      << w.fixture.boxes.shown.front().text.toStdString();
  EXPECT_TRUE(w.manual.insertFile().holdsBlock()) << "the manual stays held";
}

TEST(ManualCommand, TheStoreHoldsTheEmbeddedManualFromItsCreation) {
  const EmbeddedManualStore store;
  // The proposed name the dialog test expects is the store's AnyFile from the start.
  EXPECT_EQ(store.insertFile().AnyFile(), "[Empty]");
  const auto block = manual::embeddedManual();
  const auto held = store.insertFile().heldBlock();
  EXPECT_TRUE(std::equal(held.begin(), held.end(), block.begin(), block.end()));
}

}  // namespace
}  // namespace gw::app
