// The main window a stand-in program shares with the others: the File menu (New, Open, Save,
// Save As, Close, the recently used documents, Quit) with the usual shortcuts, the document's
// name in the title, marked while it has changes that are not saved, and the question before
// a changed document goes. Each program says what its documents are and shows them.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QSettings>
#include <QToolBar>
#include <functional>
#include <memory>

#include "programs/common/core/open_document.h"
#include "programs/common/recent_files.h"

class QMenu;

namespace gw::programs {

class DocumentWindow : public QMainWindow {
  Q_OBJECT

 public:
  // What the window asks the person. The defaults are dialogs; tests answer in their place.
  struct Questions {
    std::function<QString()> openPath;                          // empty: cancelled
    std::function<QString(const QString& suggested)> savePath;  // empty: cancelled
    // Save, Discard or Cancel for a document with changes.
    std::function<QMessageBox::StandardButton(const QString& name)> saveChanges;
    std::function<void(const QString& text)> showError;
  };

  // What kind of documents a program keeps.
  struct Kind {
    QString program;          // "gridwell-sheet": the title and the boxes' caption
    QString noun;             // "Workbook": the dialogs' titles
    QString fileFilter;       // "Workbooks (*.xlsx);;All files (*)"
    QString defaultSuffix;    // added to a name saved without one; empty: none
    QString recentMenuTitle;  // "Recent &Workbooks"
    bool canCreate = true;    // File > New
    bool canSave = true;      // File > Save and Save As
  };

  Questions& questions() { return questions_; }

  // Opens a document in place of the open one (asking first when that one has changes).
  // False, with the error shown, when it cannot be opened; the open document stays then.
  bool openFile(const QString& path);
  bool newDocument();
  bool closeDocument();
  bool save();
  bool saveAs();

  // Another program serves `progId` and this one waits behind it: callers reach the other one's
  // document, not this one's. The title and a bar above the document say so while it lasts.
  void setWaitingBehind(bool waiting, const QString& progId);
  bool waitingBehind() const { return waiting_; }
  // The bar's text, empty while the program serves its ProgID.
  QString waitingNotice() const;

  QStringList recentFiles() const { return recent_->files(); }
  QMenu* recentMenu() const { return recent_->menu(); }

 protected:
  // `settings` keeps the recently used documents and must outlive the window.
  DocumentWindow(Kind kind, QSettings* settings, QWidget* parent = nullptr);

  // The File menu, built once the program's window can answer the calls below.
  QMenu* buildFileMenu();

  // The document the window shows, as far as saving goes; nullptr when none is open or the
  // program does not save its documents.
  virtual OpenDocument* savedDocument() const = 0;
  virtual bool hasDocument() const = 0;
  virtual QString documentName() const = 0;
  // Reads the file into a document shown in place of the open one; raises with the reason
  // when it cannot, leaving the open one as it was.
  virtual void loadDocument(const QString& path) = 0;
  // Shows a new, empty document (canCreate programs only).
  virtual void createDocument() {}
  // Shows no document.
  virtual void dropDocument() = 0;
  // The window is closing with the person's consent.
  virtual void closing() {}

  // Called by the program when its document changed (the title marks it) or was saved (the
  // file joins the recent ones).
  void documentChanged();
  void documentSaved();
  // Enables the actions that need an open document; call after the document changes.
  void documentShown();
  // True when the open document may go: unchanged, saved, or its changes discarded.
  bool mayLeaveDocument();
  void showError(const QString& text) { questions_.showError(text); }
  const Kind& kind() const { return kind_; }

  void closeEvent(QCloseEvent* event) override;

 private:
  bool saveTo(const QString& path);
  void updateTitle();

  Kind kind_;
  Questions questions_;
  std::unique_ptr<RecentFiles> recent_;
  QList<QAction*> documentActions_;  // those that need an open document
  bool waiting_ = false;
  QString waitingProgId_;
  QToolBar* waitingBar_ = nullptr;
  QLabel* waitingLabel_ = nullptr;
};

}  // namespace gw::programs
