// What the tests of gridwell-cad's, gridwell-sheet's and gridwell-word's windows share: the
// answers given to a document window's questions instead of dialogs, screenshots kept for a
// person to look at, and what an independent Python reader finds in a saved file.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <optional>

#include "programs/common/document_window.h"

namespace gw::programs::testing {

// What a window asked and was told.
struct WindowAnswers {
  QStringList errors;
  QStringList askedToSave;
  std::deque<QMessageBox::StandardButton> saveAnswers;  // Cancel once they run out
  QString savePath;                                     // the Save As dialog's answer
  QString openPath;                                     // the Open dialog's answer

  void answer(DocumentWindow::Questions& q) {
    q.openPath = [this] { return openPath; };
    q.savePath = [this](const QString&) { return savePath; };
    q.saveChanges = [this](const QString& name) {
      askedToSave << name;
      if (saveAnswers.empty()) return QMessageBox::Cancel;
      const QMessageBox::StandardButton given = saveAnswers.front();
      saveAnswers.pop_front();
      return given;
    };
    q.showError = [this](const QString& text) { errors << text; };
  }
};

// `widget` as a picture, kept as NAME.png in `folder` for a person to look at.
inline QImage keptScreenshot(QWidget* widget, const QString& name, const QString& folder) {
  QCoreApplication::processEvents();
  QImage image = widget->grab().toImage();
  QDir().mkpath(folder);
  image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
  return image;
}

// What `script` (a Python reader that prints JSON, exit status 77 when its library is not
// installed) reads in `path`; nothing when the library is not installed.
inline std::optional<QJsonObject> pythonSummary(const QString& script, const QString& path) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {script, path});
  if (!python.waitForFinished(60000)) {
    ADD_FAILURE() << script.toStdString() << " did not answer within a minute";
    return std::nullopt;
  }
  if (python.exitCode() == 77) return std::nullopt;
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

}  // namespace gw::programs::testing
