// A main window for tests: its message boxes, options file, manual, tray and conversions are
// recorded instead of reaching the desktop, and it runs no echo responder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "tests/widgets/fake_tray_shell.h"

namespace gw::testing {

// One record per message box the window asked to show.
struct ShownBox {
  QString caption;
  QString text;
  gw::app::BoxIcon icon;
};

// Collects the boxes in `shown` instead of showing them, so tests can check the caption, text and
// icon.
class RecordingBoxes : public gw::app::MessageBoxes {
 public:
  std::vector<ShownBox> shown;
  void show(QWidget*, const QString& caption, const QString& text, gw::app::BoxIcon icon) override {
    shown.push_back({caption, text, icon});
  }
};

// Counts the calls. failLoad and failSave make the next call throw, so a test can reach the
// window's error paths.
class RecordingOptions : public gw::app::OptionsStore {
 public:
  int loads = 0;
  int saves = 0;
  bool failLoad = false;
  bool failSave = false;
  void LoadOptions(QWidget&, const std::filesystem::path&) override {
    ++loads;
    if (failLoad) throw std::runtime_error("damaged options file");
  }
  void SaveOptions(QWidget&, const std::filesystem::path&) override {
    ++saves;
    if (failSave) throw std::runtime_error("cannot write the options file");
  }
};

// Records each request as "filter|extension|1" or "…|0", with 1 standing for the release flag.
class RecordingManual : public gw::app::ManualStore {
 public:
  std::vector<QString> requests;
  void SaveWithDialog(QWidget*, const QString& filter, const QString& extension,
                      bool release) override {
    requests.push_back(filter + "|" + extension + "|" + (release ? "1" : "0"));
  }
};

// `form` is declared last, so it is destroyed first, while the tray, boxes and stores it points to
// still exist.
struct FormFixture {
  QTemporaryDir folder;
  FakeTrayShell tray;
  RecordingBoxes boxes;
  RecordingOptions options;
  RecordingManual manual;
  int beeps = 0;
  int terminations = 0;
  std::vector<std::string> conversions;  // "excel", "cad", "word" as the handlers ran
  std::unique_ptr<gw::app::TFormTabulix> form;

  // `prepare` may adjust the services (conversion handlers, options file) before the window is
  // created.
  explicit FormFixture(
      const std::function<void(gw::app::FormServices&, FormFixture&)>& prepare = {}) {
    gw::app::FormServices services;
    services.boxes = &boxes;
    services.options = &options;
    services.manual = &manual;
    services.trayShell = &tray;
    services.beep = [this] { ++beeps; };
    services.terminate = [this] { ++terminations; };
    // Leaves the window with no echo responder.
    services.echoPort.reset();
    // Puts the executable path inside the temporary folder, which QTemporaryDir removes when the
    // fixture goes away.
    services.executable = folder.filePath("gridwell").toStdString();
    // The default handlers only record which conversion ran, so window tests do not need the other
    // programs.
    services.conversions.excelToCad = [this](gw::automation::RunState&,
                                             gw::automation::WindowPort&) {
      conversions.push_back("excel");
    };
    services.conversions.cadToExcel = [this](gw::automation::RunState&,
                                             gw::automation::WindowPort&) {
      conversions.push_back("cad");
    };
    services.conversions.wordToCad = [this](gw::automation::RunState&,
                                            gw::automation::WindowPort&) {
      conversions.push_back("word");
    };
    // Runs after the defaults are filled in and before the window is built, so it can replace any
    // of them.
    if (prepare) prepare(services, *this);
    form = std::make_unique<gw::app::TFormTabulix>(std::move(services));
    // The tray learns its window only after the window exists.
    tray.window = form.get();
  }

  template <class T>
  T* find(const char* name) const {
    // Searches all descendants. A missing name is reported as a non-fatal failure with the name,
    // and the result is still returned.
    T* found = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QAction* action(const char* name) const { return find<QAction>(name); }
};

}  // namespace gw::testing
