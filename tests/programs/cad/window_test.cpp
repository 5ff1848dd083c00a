// The window's file handling: its title, the question before a changed drawing goes, saving
// from the menu and through automation (read back by ezdxf), damaged files, recent drawings,
// and the running application it serves.
#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>

#include "platform/text.h"
#include "window_fixture.h"

namespace gw::programs::cad::testing {
namespace {

// What ezdxf reads in a drawing; nothing when ezdxf is not installed.
std::optional<QJsonObject> ezdxfSummary(const QString& path) {
  return programs::testing::pythonSummary(QStringLiteral(GW_TEST_SOURCE_DIR "/ezdxf_summary.py"),
                                          path);
}

// Finds a window action by its object name; the result is null when there is none.
QAction* action(QWidget* window, const char* name) {
  return window->findChild<QAction*>(QString::fromLatin1(name));
}

class WindowFileTest : public WindowTest {
 protected:
  void addText(const char16_t* text, double x, double y) {
    // Adds a TEXT of height 2.5 through automation, which marks the drawing as changed.
    document().get("ModelSpace").call("AddText", {text, Variant(makePoint(x, y)), 2.5});
  }
};

TEST_F(WindowFileTest, TheTitleNamesTheDrawingAndMarksItsChanges) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Drawing1.dxf[*] - gridwell-cad"));
  EXPECT_FALSE(window->isWindowModified());
  addText(u"new", 0, 0);
  EXPECT_TRUE(window->isWindowModified());

  // The default answer to the save question cancels, so openFile returns false and the untitled
  // drawing stays, still without a path.
  EXPECT_FALSE(window->openFile(materialsDrawing())) << "a changed drawing: asked, cancelled";
  EXPECT_EQ(askedToSave, QStringList{QStringLiteral("Drawing1.dxf")});
  EXPECT_FALSE(window->drawing()->path());
  // saveAnswers supplies the answers to the next save questions; Discard lets the open go ahead.
  saveAnswers = {QMessageBox::Discard};
  ASSERT_TRUE(window->openFile(materialsDrawing()));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("materials.dxf[*] - gridwell-cad"));
  EXPECT_FALSE(window->isWindowModified());
}

TEST_F(WindowFileTest, AChangedDrawingAsksBeforeItGoes) {
  ASSERT_TRUE(window->openFile(materialsDrawing()));
  EXPECT_TRUE(askedToSave.isEmpty()) << "an unchanged drawing goes without a question";
  addText(u"added", 10, 10);

  // With Cancel as the answer, close is refused: the window stays visible and the drawing is kept.
  window->close();  // the answer is Cancel
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(askedToSave, QStringList{QStringLiteral("materials.dxf")});
  EXPECT_TRUE(window->drawing());

  saveAnswers = {QMessageBox::Discard};
  EXPECT_TRUE(window->closeDrawing());
  EXPECT_FALSE(window->drawing());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("gridwell-cad"));
  EXPECT_FALSE(action(window.get(), "ActionSave")->isEnabled());
  // With no drawing open, the active object cannot be found and the lookup throws.
  EXPECT_THROW(cadApplication(), AutomationError) << "no drawing, no running application";

  action(window.get(), "ActionNew")->trigger();
  ASSERT_TRUE(window->drawing());
  addText(u"kept", 0, 0);
  // The save path is given without an extension, and saving adds .dxf.
  savePath = dir.filePath(QStringLiteral("kept"));
  saveAnswers = {QMessageBox::Save};
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("kept.dxf")))) << "saved, .dxf added";
}

TEST_F(WindowFileTest, SavedDrawingsKeepWhatTheyHeldAndReadInOtherPrograms) {
  // The file name holds a space and Chinese characters, so saving, the title and the recent list
  // all handle such a path.
  const QString saved = dir.filePath(QStringLiteral("kinds 副本.dxf"));
  ASSERT_TRUE(window->openFile(QStringLiteral(GW_FIXTURES_DIR "/kinds.dxf")));
  document()
      .get("ModelSpace")
      .call("AddMText", {Variant(makePoint(0, 40)), 30.0, u"m\\A1;{\\H0.7x;\\S2^;} {\\L下划线}"});
  addText(u"图号 A-1", 0, 30);

  // Save As from the menu, then Save through automation after one more change.
  savePath = saved;
  action(window.get(), "ActionSaveAs")->trigger();
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("kinds 副本.dxf[*] - gridwell-cad"));
  // Save As puts the absolute path first in the recent files.
  EXPECT_EQ(window->recentFiles().value(0), QFileInfo(saved).absoluteFilePath());
  addText(u"last", 0, 20);
  EXPECT_TRUE(window->isWindowModified());
  // Save through automation writes to the same path and clears the modified mark.
  document().call("Save");
  EXPECT_FALSE(window->isWindowModified());

  const std::optional<QJsonObject> summary = ezdxfSummary(saved);
  // The ezdxf checks run only when a summary was obtained. Otherwise the test is skipped at its
  // end, after the reopen checks have run.
  if (summary) {
    const QJsonObject types = (*summary)["types"].toObject();
    EXPECT_EQ(types["LINE"].toInt(), 4);
    EXPECT_EQ(types["HATCH"].toInt(), 1) << "kinds the view does not draw are kept";
    EXPECT_EQ(types["INSERT"].toInt(), 1);
    EXPECT_EQ(types["MTEXT"].toInt(), 4);
    EXPECT_EQ(types["TEXT"].toInt(), 7);
    const QJsonArray texts = (*summary)["texts"].toArray();
    EXPECT_TRUE(texts.contains(QStringLiteral("图号 A-1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("m\\A1;{\\H0.7x;\\S2^;} {\\L下划线}")))
        << QJsonDocument(texts).toJson().toStdString();
    EXPECT_EQ((*summary)["errors"].toInt(), 0);
  }

  // Opened again, the new texts are drawn.
  ASSERT_TRUE(window->openFile(saved));
  const gw::cad::Drawing& drawing = window->drawing()->application()->drawing();
  // The kinds fixture plus the three added entities: the MText becomes entity 20 and the two TEXTs
  // 21 and 22.
  ASSERT_EQ(drawing.size(), 23u);
  EXPECT_EQ(drawing.entity(20).text.contents, u"m\\A1;{\\H0.7x;\\S2^;} {\\L下划线}");
  EXPECT_EQ(view->graphics(20).texts.size(), 4u) << "m, the stacked 2, a space, 下划线";
  EXPECT_FALSE(view->graphics(21).empty());
  if (!summary) GTEST_SKIP() << "ezdxf is not installed: the saved drawing was not read back by it";
}

TEST_F(WindowFileTest, ADamagedOrMissingFileIsRefusedAndTheOpenDrawingStays) {
  ASSERT_TRUE(window->openFile(materialsDrawing()));
  const auto before = window->drawing();
  const QString bad = dir.filePath(QStringLiteral("bad.dxf"));
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The LINE's group 10 holds "not a number", so reading this file fails.
  file.write("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n  0\nENDSEC\n  0\nEOF\n");
  file.close();
  EXPECT_FALSE(window->openFile(bad));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot open ") + bad))
      << errors[0].toStdString();
  // The pointer is unchanged, so the open drawing was not replaced.
  EXPECT_EQ(window->drawing(), before);

  // A recent drawing that has gone is refused and forgotten.
  const QString gone = dir.filePath(QStringLiteral("gone.dxf"));
  // saveTo puts the path first in the recent files; the file is then removed behind the window's
  // back.
  window->drawing()->saveTo(gone.toStdString());
  ASSERT_EQ(window->recentFiles().value(0), gone);
  QFile::remove(gone);
  QAction* recent = window->recentMenu()->actions().value(0);
  ASSERT_TRUE(recent);
  recent->trigger();
  // Opening the missing recent file reports a second error and drops the file from the list.
  EXPECT_EQ(errors.size(), 2);
  EXPECT_FALSE(window->recentFiles().contains(gone));
  EXPECT_EQ(window->drawing(), before);
}

TEST_F(WindowFileTest, TheOpenDrawingIsTheRunningApplicationWithTheVersionGiven) {
  EXPECT_EQ(document().get("Name").toUtf8(), "Drawing1.dxf");
  ASSERT_TRUE(window->openFile(materialsDrawing()));
  EXPECT_EQ(document().get("Name").toUtf8(), "materials.dxf");
  EXPECT_EQ(cadApplication().get("Version").toUtf8(), gw::cad::kDefaultVersion);

  // While a second window made with version "16.2s" exists, the automation lookup reports that
  // version. Once it is destroyed, the lookup throws even though the first window still holds its
  // drawing.
  auto other =
      std::make_unique<CadWindow>(std::make_shared<gw::cad::InteractivePicks>(), "16.2s", nullptr);
  EXPECT_EQ(cadApplication().get("Version").toUtf8(), "16.2s");
  other.reset();
  EXPECT_THROW(cadApplication(), AutomationError);
}

}  // namespace
}  // namespace gw::programs::cad::testing
