// The window of gridwell-word: the document's text in a read-only view, and the File menu of
// every stand-in program (DocumentWindow: Open, Close, the recently used documents, Quit).
// The open document's application is the running "Word.Application" of this process; the
// selection made in the view is its Selection, and a selection set through automation shows.
// The view's positions are the document's: each paragraph mark "\r" is one paragraph break,
// each manual line break one line separator; a very long paragraph is shown in blocks of its
// own (see view_text.h), positions mapped across them.
#pragma once

#include <QSettings>
#include <memory>
#include <optional>

#include "platform/running_objects.h"
#include "programs/common/document_window.h"
#include "programs/word/core/program_arguments.h"
#include "programs/word/core/view_text.h"
#include "standins/word/word_application.h"

class QPlainTextEdit;

namespace gw::programs::word {

class WordWindow : public programs::DocumentWindow, public gw::word::DocumentObserver {
  Q_OBJECT

 public:
  // `settings` keeps the recently used documents and must outlive the window.
  explicit WordWindow(QSettings* settings, QWidget* parent = nullptr);
  ~WordWindow() override;

  bool closeText() { return closeDocument(); }
  // Selects characters [start, end) of the document (the command line's --select).
  void select(std::int64_t start, std::int64_t end);

  const std::shared_ptr<gw::word::Application>& application() const { return app_; }
  QPlainTextEdit* textView() const { return view_; }

  void textChanged() override;
  void selectionChanged() override;

 protected:
  programs::OpenDocument* savedDocument() const override { return nullptr; }
  bool hasDocument() const override { return app_ != nullptr; }
  QString documentName() const override;
  void loadDocument(const QString& path) override;
  void dropDocument() override { setApplication(nullptr); }

 private:
  void setApplication(std::shared_ptr<gw::word::Application> app);
  void viewSelectionChanged();

  std::shared_ptr<gw::word::Application> app_;
  std::optional<RunningObjectTable::Cookie> running_;
  QPlainTextEdit* view_;
  ViewPositions positions_;  // between the document and the view
  bool showingSelection_ = false;
};

}  // namespace gw::programs::word
