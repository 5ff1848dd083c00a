// TFormUpdate, the update window FormUpdate: the product's update page in a browser pane, the
// pane's status text in the status bar. Created hidden; no command shows it.
#pragma once

#include <QDialog>
#include <QUrl>

namespace gw::app {

class BrowserPane;
class TStatusBar;

inline constexpr const char* kUpdatePage = "http://www.gridwell.example/TabulixUpdateNew.htm";

class TFormUpdate : public QDialog {
  Q_OBJECT

 public:
  explicit TFormUpdate(QWidget* parent = nullptr, QUrl updatePage = QUrl(kUpdatePage));

  BrowserPane* browser() const { return browser_; }
  TStatusBar* statusBar() const { return statusBar_; }

 protected:
  // FormShow: each showing starts the navigation to the update page.
  void showEvent(QShowEvent* event) override;

 private:
  void WebBrowser1StatusTextChange(const QString& text);

  QUrl updatePage_;
  BrowserPane* browser_;
  TStatusBar* statusBar_;
};

}  // namespace gw::app
