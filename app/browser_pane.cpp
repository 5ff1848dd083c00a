/*
 * Loads pages into a text browser itself instead of following links. Local files are read at once.
 * Other addresses are fetched by one network manager made on first use, whose finished signal
 * hands each reply to loaded. The status text is emitted only when it changes.
 */
#include "app/browser_pane.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace gw::app {

BrowserPane::BrowserPane(QWidget* parent) : QTextBrowser(parent) {
  // Clicked links reach navigate instead of the browser's own link handling.
  setOpenLinks(false);
  // Pointing at a link shows its address; leaving it clears the text.
  connect(this, &QTextBrowser::highlighted, this,
          [this](const QUrl& link) { setStatusText(link.toString()); });
  connect(this, &QTextBrowser::anchorClicked, this, &BrowserPane::navigate);
}

void BrowserPane::setStatusText(const QString& text) {
  // Setting the same text again emits nothing.
  if (text == statusText_) return;
  statusText_ = text;
  emit statusTextChange(text);
}

void BrowserPane::navigate(const QUrl& address) {
  if (address.isLocalFile()) {
    setStatusText(QStringLiteral("正在打开 %1").arg(address.toString()));
    QFile page(address.toLocalFile());
    if (!page.open(QIODevice::ReadOnly)) {
      // When the file cannot be opened, the page shown is left as it was.
      setStatusText(QStringLiteral("无法打开 %1").arg(address.toString()));
      return;
    }
    setHtml(QString::fromUtf8(page.readAll()));
    setStatusText(QStringLiteral("完成"));
    return;
  }
  if (network_ == nullptr) {
    // The manager is parented to the pane, so it is deleted with the pane.
    network_ = new QNetworkAccessManager(this);
    connect(network_, &QNetworkAccessManager::finished, this, &BrowserPane::loaded);
  }
  setStatusText(QStringLiteral("正在连接 %1").arg(address.host()));
  network_->get(QNetworkRequest(address));
}

void BrowserPane::loaded(QNetworkReply* reply) {
  // deleteLater frees the reply after this handler returns, so reading it below still works.
  reply->deleteLater();
  if (reply->error() != QNetworkReply::NoError) {
    setStatusText(reply->errorString());
    return;
  }
  setHtml(QString::fromUtf8(reply->readAll()));
  setStatusText(QStringLiteral("完成"));
}

}  // namespace gw::app
