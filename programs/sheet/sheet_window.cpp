/*
 * Builds the workbook window: a name box and a content bar above the SheetView, with the sheet
 * tabs below, all tied to one OpenWorkbook. setWorkbook swaps the workbook. It detaches the old
 * observer and save notice, then registers the new workbook's application in the running-object
 * table under kProgId, or an application without workbooks when there is none. After that it
 * refreshes the view, tabs and bar. As WorkbookObserver the window gets the workbook's notices and
 * passes only those about the active sheet to the view. Every cell or layout change marks the
 * document changed. Text typed in the content bar goes back through writeActiveCell into the
 * sheet's setValue, whose notice then updates the view and the bar.
 */
#include "programs/sheet/sheet_window.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <variant>

#include "platform/text.h"
#include "standins/sheet/cell_address.h"
#include "standins/sheet/value_input.h"

namespace gw::programs::sheet {

namespace {

const QString kProgramName = QStringLiteral("gridwell-sheet");
const QString kWorkbookFilter = QStringLiteral("Workbooks (*.xlsx);;All files (*)");

// What the bar shows of a cell: the value as entered, not as displayed.
QString contentOf(const gw::sheet::CellValue& value) {
  // std::visit picks the operator matching the value's alternative, so an empty cell gives an
  // empty bar and an error cell gives its own text.
  struct Text {
    QString operator()(std::monostate) const { return {}; }
    // Up to 15 significant digits in the shortest form, so 1234.5 shows as "1234.5" and 1e20 as
    // "1e+20".
    QString operator()(double v) const { return QString::number(v, 'g', 15); }
    QString operator()(bool v) const {
      return v ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    QString operator()(const std::u16string& v) const { return QString::fromStdU16String(v); }
    QString operator()(const gw::sheet::CellError& v) const {
      return QString::fromStdU16String(v.text);
    }
  };
  return std::visit(Text{}, value);
}

}  // namespace

SheetWindow::SheetWindow(QSettings* settings, QWidget* parent)
    : DocumentWindow({kProgramName, tr("Workbook"), kWorkbookFilter, QStringLiteral("xlsx"),
                      tr("Recent &Workbooks")},
                     settings, parent),
      view_(new SheetView),
      tabs_(new QTabBar),
      nameBox_(new QLineEdit),
      contentBar_(new QLineEdit) {
  setObjectName(QStringLiteral("SheetWindow"));
  nameBox_->setObjectName(QStringLiteral("NameBox"));
  nameBox_->setReadOnly(true);
  nameBox_->setFixedWidth(100);
  contentBar_->setObjectName(QStringLiteral("ContentBar"));
  tabs_->setObjectName(QStringLiteral("SheetTabs"));
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);

  auto* centre = new QWidget(this);
  auto* layout = new QVBoxLayout(centre);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(2, 2, 2, 2);
  bar->addWidget(nameBox_);
  bar->addWidget(contentBar_, 1);
  layout->addLayout(bar);
  layout->addWidget(view_, 1);
  layout->addWidget(tabs_);
  setCentralWidget(centre);
  resize(1000, 700);

  // Removing and adding tabs during rebuildTabs emits currentChanged, including index -1 once all
  // tabs are gone; the guard keeps those from activating sheets. A real switch comes back through
  // activeSheetChanged, which rebuilds the tabs.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (rebuildingTabs_ || !workbook_ || index < 0) return;
    workbook_->workbook()->activate(workbook_->workbook()->sheet(static_cast<std::size_t>(index)));
  });
  // Return writes the entry to the active cell and hands the focus back to the grid.
  connect(contentBar_, &QLineEdit::returnPressed, this, [this] {
    writeActiveCell();
    view_->setFocus();
  });
  buildFileMenu();
  setWorkbook(OpenWorkbook::create());
  view_->setFocus();
}

SheetWindow::~SheetWindow() {
  // Detaching the workbook here keeps its notices from reaching a destroyed window. It also
  // registers the empty application, so that registration is withdrawn next.
  setWorkbook(nullptr);
  if (running_) runningObjects().revoke(*running_);
  running_.reset();
}

QString SheetWindow::documentName() const {
  return workbook_ ? QString::fromStdU16String(workbook_->name()) : QString();
}

void SheetWindow::loadDocument(const QString& path) {
  // The workbook is opened before it replaces the current one. Its notes are joined in the status
  // bar, e.g. notes "a" and "b" show as "a; b".
  auto opened = OpenWorkbook::open(std::filesystem::path(path.toStdString()));
  setWorkbook(opened);
  QStringList notes;
  for (const std::string& note : opened->notes()) notes << QString::fromStdString(note);
  if (!notes.isEmpty()) statusBar()->showMessage(notes.join(QStringLiteral("; ")));
}

void SheetWindow::setWorkbook(std::shared_ptr<OpenWorkbook> workbook) {
  // The old registration is withdrawn before any new one, so the ProgID names one application at a
  // time.
  if (running_) runningObjects().revoke(*running_);
  running_.reset();
  if (workbook_) {
    workbook_->setObserver(nullptr);
    workbook_->setSavedNotice(nullptr);
  }
  workbook_ = std::move(workbook);
  if (workbook_) {
    workbook_->setObserver(this);
    workbook_->setSavedNotice([this] { documentSaved(); });
    running_ = workbook_->application()->registerAs(kProgId);
    // The empty application is dropped once a workbook supplies its own. It is created only when
    // missing, so repeated closes reuse it.
    withoutWorkbook_.reset();
  } else {
    if (!withoutWorkbook_) withoutWorkbook_ = gw::sheet::Application::create();
    running_ = withoutWorkbook_->registerAs(kProgId);
  }
  // With no workbook there is no active cell to write to.
  contentBar_->setEnabled(workbook_ != nullptr);
  view_->showWorkbook(workbook_);
  rebuildTabs();
  showActiveCell();
  documentShown();
}

void SheetWindow::select(const std::vector<gw::sheet::Area>& areas) {
  if (!workbook_) return;
  workbook_->activeSheet()->select(areas);
  view_->ensureVisible(workbook_->activeSheet()->selection().activeCell);
}

bool SheetWindow::isActiveSheet(const gw::sheet::Worksheet& sheet) const {
  return workbook_ && workbook_->activeSheet().get() == &sheet;
}

void SheetWindow::rebuildTabs() {
  // Set for the whole rebuild so the currentChanged handler ignores the tab churn.
  rebuildingTabs_ = true;
  while (tabs_->count() > 0) tabs_->removeTab(0);
  if (workbook_) {
    const gw::sheet::Workbook& book = *workbook_->workbook();
    for (std::size_t i = 0; i < book.sheetCount(); ++i) {
      tabs_->addTab(QString::fromStdU16String(book.sheet(i)->name()));
      // The current tab follows the workbook's active sheet.
      if (book.sheet(i) == book.activeSheet()) tabs_->setCurrentIndex(static_cast<int>(i));
    }
  }
  rebuildingTabs_ = false;
}

void SheetWindow::showActiveCell() {
  if (!workbook_) {
    nameBox_->clear();
    contentBar_->clear();
    return;
  }
  const gw::sheet::Worksheet& sheet = *workbook_->activeSheet();
  const gw::sheet::CellRef active = sheet.selection().activeCell;
  // Shows the active cell's address, formatted as a one-cell area.
  nameBox_->setText(
      QString::fromStdString(gw::sheet::formatArea(gw::sheet::Area::of(active), false, false)));
  contentBar_->setText(contentOf(sheet.value(active)));
}

void SheetWindow::writeActiveCell() {
  if (!workbook_) return;
  gw::sheet::Worksheet& sheet = *workbook_->activeSheet();
  // Any std::exception from reading the entry or setting the value is shown as an error instead of
  // escaping the Qt signal handler.
  try {
    sheet.setValue(sheet.selection().activeCell,
                   gw::sheet::valueFromEntry(contentBar_->text().toStdU16String()));
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

void SheetWindow::cellsChanged(const gw::sheet::Worksheet& sheet, const gw::sheet::Area& area) {
  // Notices about other sheets leave the view alone but still mark the document changed.
  if (isActiveSheet(sheet)) {
    view_->cellsChanged(area);
    // The bar is refreshed only when the changed area covers the active cell.
    if (area.contains(sheet.selection().activeCell)) showActiveCell();
  }
  documentChanged();
}

void SheetWindow::layoutChanged(const gw::sheet::Worksheet& sheet) {
  if (isActiveSheet(sheet)) view_->layoutChanged();
  documentChanged();
}

void SheetWindow::selectionChanged(const gw::sheet::Worksheet& sheet) {
  // Selections on other sheets are ignored, and a selection change never marks the document
  // changed.
  if (!isActiveSheet(sheet)) return;
  view_->selectionChanged();
  showActiveCell();
}

void SheetWindow::sheetsChanged() {
  rebuildTabs();
  documentChanged();
}

void SheetWindow::activeSheetChanged() {
  // The tabs, the grid and the bar all switch to the new active sheet; the document is not marked
  // changed.
  rebuildTabs();
  view_->sheetShown();
  showActiveCell();
}

}  // namespace gw::programs::sheet
