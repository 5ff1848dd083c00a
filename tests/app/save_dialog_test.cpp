// Qt's file dialog as the manual command's save dialog, answered by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "app/qt_save_dialog.h"
#include "codecs/manual/save_dialog.h"

namespace gw::app {
namespace {

namespace fs = std::filesystem;

// The request used throughout: a filter name, the "doc" extension and a proposed file name that
// has no extension.
manual::SaveDialogRequest manualRequest() {
  return manual::saveDialogRequest("MS Word 文档", "doc", "[Empty]");
}

// Once the dialog is up, lets `answer` act on it.
void whenShown(std::function<void(QFileDialog&)> answer) {
  // A parentless timer polls every 10 ms for the active modal widget, since ask() blocks inside
  // the dialog's own event loop. The first time that widget is a QFileDialog, the timer stops,
  // schedules its own deletion and runs the answer, once only.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      answer(*dialog);
    }
  });
  poll->start(10);
}

// prepareSaveDialog maps the request onto the dialog: save mode, one name filter, default suffix,
// overwrite confirmation and size grip. A second call on the same dialog turns both flags back
// off.
TEST(QtSaveDialog, TheRequestBecomesTheDialogsSettings) {
  QFileDialog dialog;
  prepareSaveDialog(dialog, manualRequest());
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog.nameFilters(), QStringList({"MS Word 文档(*.doc)"}));
  EXPECT_EQ(dialog.defaultSuffix(), "doc");
  EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_TRUE(dialog.isSizeGripEnabled());

  manual::SaveDialogRequest quiet = manualRequest();
  quiet.promptBeforeOverwrite = false;
  quiet.resizable = false;
  prepareSaveDialog(dialog, quiet);
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_FALSE(dialog.isSizeGripEnabled());
}

// A name that already ends with its pattern in parentheses is kept as it is. Otherwise a space and
// the pattern in parentheses are appended, with the semicolons of a multi-pattern list written as
// spaces: "*.doc;*.rtf" becomes "(*.doc *.rtf)".
TEST(QtSaveDialog, NameFilters) {
  const struct {
    const char* name;
    const char* pattern;
    const char* filter;
  } cases[] = {
      {"MS Word 文档(*.doc)", "*.doc", "MS Word 文档(*.doc)"},
      {"Text", "*.txt", "Text (*.txt)"},
      {"Documents", "*.doc;*.rtf", "Documents (*.doc *.rtf)"},
  };
  for (const auto& c : cases) {
    manual::SaveDialogRequest request;
    request.filterName = c.name;
    request.filterPattern = c.pattern;
    EXPECT_EQ(qtNameFilter(request), QString::fromUtf8(c.filter)) << c.name;
  }
}

TEST(QtSaveDialog, TheProposalAcceptedIsEmptyDotDoc) {
  QTemporaryDir folder;
  // The answer is arranged before ask(), which returns only after the dialog closes. The name put
  // in the field has no extension, and the default suffix adds ".doc".
  whenShown([&](QFileDialog& dialog) {
    dialog.setDirectory(folder.path());
    dialog.selectFile(QStringLiteral("[Empty]"));  // what the proposal puts in the name field
    static_cast<QDialog&>(dialog).accept();        // as its Save button does
  });
  QtSaveDialog dialog(nullptr);
  const auto chosen = dialog.ask(manualRequest());
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->filename(), "[Empty].doc");
  EXPECT_EQ(chosen->parent_path(), fs::path(folder.path().toStdString()));
}

TEST(QtSaveDialog, ProposesTheFileNameOfAnyFile) {
  QFileDialog dialog;
  prepareSaveDialog(dialog, manual::saveDialogRequest("MS Word 文档", "doc", "[Empty]"));
  ASSERT_EQ(dialog.selectedFiles().size(), 1);
  EXPECT_EQ(QFileInfo(dialog.selectedFiles().front()).fileName(), "[Empty].doc");
}

// Rejecting the dialog makes ask() return no path at all.
TEST(QtSaveDialog, ACancelledDialogChoosesNothing) {
  whenShown([](QFileDialog& dialog) { dialog.reject(); });
  QtSaveDialog dialog(nullptr);
  EXPECT_FALSE(dialog.ask(manualRequest()).has_value());
}

// saveRefusal returns an empty text for an acceptable path and a reason otherwise. Replacing an
// existing file passes; a missing parent folder is refused unless folderMustExist is cleared.
TEST(QtSaveDialog, RefusedChoices) {
  QTemporaryDir folder;
  const QString existing = folder.filePath("existing.doc");
  // One byte is written so that the replace case names a file that really exists.
  std::ofstream(existing.toStdString()) << "x";
  const struct {
    const char* what;
    QString chosen;
    bool refused;
  } cases[] = {
      {"a new file", folder.filePath("new.doc"), false},
      {"a file to replace", existing, false},
      {"a folder that does not exist", folder.filePath("missing/new.doc"), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!saveRefusal(c.chosen, manualRequest()).isEmpty(), c.refused) << c.what;

  manual::SaveDialogRequest lenient = manualRequest();
  lenient.folderMustExist = false;
  EXPECT_TRUE(saveRefusal(folder.filePath("missing/new.doc"), lenient).isEmpty());
}

}  // namespace
}  // namespace gw::app
