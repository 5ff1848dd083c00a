// The option controls' fonts as the user sees them: each control with a font of its own shows it
// from the start, and restoring the options file, which stores those fonts, changes nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "app/options_store.h"
#include "tests/app/form_fixture.h"

namespace gw::app {
namespace {

using gw::testing::FormFixture;

// The widgets that draw the letters of an option control.
std::vector<QWidget*> letterParts(QWidget* control) {
  std::vector<QWidget*> parts{control};
  for (QRadioButton* button : control->findChildren<QRadioButton*>()) parts.push_back(button);
  if (auto* combo = qobject_cast<QComboBox*>(control); combo != nullptr && combo->lineEdit())
    parts.push_back(combo->lineEdit());
  return parts;
}

int pixelsOf(const QImage& image, const std::function<bool(QColor)>& isLetter) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += isLetter(image.pixelColor(x, y)) ? 1 : 0;
  return count;
}

TEST(OptionFonts, ControlsWithAFontOfTheirOwnShowItFromTheStart) {
  const QColor black(0, 0, 0);
  const QColor blue(0, 0, 255);
  const struct {
    const char* name;
    QColor letters;
  } own[] = {
      {"RGSizeZoomMode", black},    {"EditThin", black},           {"EditMedium", black},
      {"EditThick", black},         {"CBXFillFactorExcel", black}, {"CBXWtoHFactorExcel", black},
      {"CBXFontSize", blue},        {"CBAutoCols", black},         {"CBAutoRows", black},
      {"CBXFillFactorWord", black}, {"CBXWtoHFactorWord", black}};
  FormFixture f;
  for (const auto& c : own) {
    for (QWidget* part : letterParts(f.find<QWidget>(c.name))) {
      SCOPED_TRACE(std::string(c.name) + " " + part->metaObject()->className());
      EXPECT_EQ(part->font().family(), "宋体");
      EXPECT_EQ(part->font().pixelSize(), 12);
      EXPECT_TRUE(part->font().bold());
      EXPECT_EQ(part->palette().color(QPalette::WindowText), c.letters);
      EXPECT_EQ(part->palette().color(QPalette::Text), c.letters);
    }
  }
  // Drawn so: blue letters in CBXFontSize, no red ones (the window's colour) in a number field.
  f.form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
  const QImage fontSize = f.find<QWidget>("CBXFontSize")->grab().toImage();
  EXPECT_GT(pixelsOf(fontSize, [](QColor c) { return c.blue() > 180 && c.red() < 80; }), 20);
  const QImage ratio = f.find<QWidget>("CBXWtoHFactorExcel")->grab().toImage();
  EXPECT_EQ(pixelsOf(ratio, [](QColor c) { return c.red() > 180 && c.green() < 80; }), 0);

  // The controls that take their parent's font keep the window's regular one.
  for (const char* name :
       {"CBXBorderColor", "CBXBorderThick", "EditCs", "EditRs", "ComboBoxV", "ComboBoxH"})
    EXPECT_FALSE(f.find<QWidget>(name)->font().bold()) << name;
}

// The three conversion tabs as drawn.
std::vector<QImage> conversionTabs(FormFixture& f) {
  f.form->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
  auto* tabs = f.find<QTabWidget>("PageControl1");
  std::vector<QImage> shots;
  for (int i = 0; i < 3; ++i) {
    tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
    shots.push_back(tabs->currentWidget()->grab().toImage());
  }
  tabs->setCurrentIndex(0);
  return shots;
}

TEST(OptionFonts, RestoringTheOptionsFileChangesNothingOnScreen) {
  FormFixture designed;
  const std::vector<QImage> before = conversionTabs(designed);
  const std::filesystem::path file = designed.form->optionsFile();
  OptionsFileStore().SaveOptions(*designed.form, file);

  // The same window restored from the file, and a new window that restores it while it is made.
  OptionsFileStore().LoadOptions(*designed.form, file);
  EXPECT_EQ(conversionTabs(designed), before);
  FormFixture restored([&](FormServices& services, FormFixture&) {
    services.options = nullptr;
    services.executable = file.parent_path() / "gridwell";
  });
  ASSERT_TRUE(restored.boxes.shown.empty()) << restored.boxes.shown.front().text.toStdString();
  EXPECT_EQ(conversionTabs(restored), before);
}

}  // namespace
}  // namespace gw::app
