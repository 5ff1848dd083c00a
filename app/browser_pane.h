// A lightweight browser pane: shows a page given by address and reports every change of its
// status text, as an embedded browser does. Pages come from local files or over HTTP.
#pragma once

#include <QTextBrowser>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace gw::app {

class BrowserPane : public QTextBrowser {
  Q_OBJECT

 public:
  explicit BrowserPane(QWidget* parent = nullptr);

  // Starts loading `address`; the status text follows the load.
  void navigate(const QUrl& address);
  const QString& statusText() const { return statusText_; }

 signals:
  void statusTextChange(const QString& text);

 private:
  void setStatusText(const QString& text);
  void loaded(QNetworkReply* reply);

  QNetworkAccessManager* network_ = nullptr;
  QString statusText_;
};

}  // namespace gw::app
