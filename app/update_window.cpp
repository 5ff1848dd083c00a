/*
 * Builds the update dialog: a fixed-size window with a browser pane over a status bar, the product
 * notice in panel 1 and the pane's status text mirrored into panel 0. The constructor only lays
 * out and wires the widgets, while navigation to the stored page starts in showEvent, so each
 * showing loads the page again.
 */
#include "app/update_window.h"

#include <QVBoxLayout>

#include "app/browser_pane.h"
#include "app/fonts.h"
#include "app/status_bar.h"
#include "automation/product_notice.h"
#include "platform/codepage936.h"

namespace gw::app {

TFormUpdate::TFormUpdate(QWidget* parent, QUrl updatePage)
    : QDialog(parent), updatePage_(std::move(updatePage)) {
  setObjectName(QStringLiteral("FormUpdate"));
  setWindowTitle(QStringLiteral("自动升级"));
  setFixedSize(486, 202);
  setFont(songFont(12));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(134, 243, 249));
  setPalette(colours);
  setAutoFillBackground(true);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  browser_ = new BrowserPane(this);
  browser_->setObjectName(QStringLiteral("WebBrowser1"));
  browser_->setFixedHeight(183);
  column->addWidget(browser_);
  statusBar_ = new TStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("StatusBar1"));
  statusBar_->setPanelFixedWidth(0, 300);
  statusBar_->setPanelText(1, QString::fromUtf8(automation::kProductNotice));
  column->addWidget(statusBar_);

  // Connected only after statusBar_ exists, because the slot writes into its panel 0.
  connect(browser_, &BrowserPane::statusTextChange, this,
          &TFormUpdate::WebBrowser1StatusTextChange);
}

void TFormUpdate::showEvent(QShowEvent* event) {
  // The base handler runs first, then navigation to updatePage_ begins.
  QDialog::showEvent(event);
  browser_->navigate(updatePage_);
}

void TFormUpdate::WebBrowser1StatusTextChange(const QString& text) {
  // Through the system code page: a character it cannot hold shows as "?".
  statusBar_->setPanelText(0, QString::fromStdU16String(fromCp936(toCp936(text.toStdU16String()))));
}

}  // namespace gw::app
