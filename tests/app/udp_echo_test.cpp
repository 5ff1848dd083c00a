#include "app/udp_echo.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTest>

namespace gw::app {
namespace {

// Sends `payload` to the responder and waits for the answer, serving the responder meanwhile.
QNetworkDatagram echo(UdpEchoResponder& responder, const QByteArray& payload) {
  QUdpSocket client;
  EXPECT_TRUE(client.bind(QHostAddress::LocalHost, 0));
  client.writeDatagram(payload, QHostAddress::LocalHost, responder.port());
  QElapsedTimer waited;
  waited.start();
  while (!client.hasPendingDatagrams() && waited.elapsed() < 5000) QTest::qWait(5);
  return client.receiveDatagram();
}

TEST(UdpEcho, SendsEveryDatagramBackWholeAndUnchanged) {
  UdpEchoResponder responder;
  ASSERT_TRUE(responder.listen(0)) << responder.errorText().toStdString();
  for (int size : {1, 100, 8192, 8193, 20000, 65000}) {
    QByteArray payload(size, '\0');
    for (int i = 0; i < size; ++i) payload[i] = static_cast<char>((i * 7 + size) & 0xFF);
    const QNetworkDatagram answer = echo(responder, payload);
    EXPECT_EQ(answer.data(), payload) << size;
  }
}

TEST(UdpEcho, ATakenPortIsReportedAndNotShared) {
  UdpEchoResponder first;
  ASSERT_TRUE(first.listen(0));
  UdpEchoResponder second;
  EXPECT_FALSE(second.listen(first.port()));
  EXPECT_FALSE(second.isListening());
  EXPECT_TRUE(second.errorText().contains(QString::number(first.port())))
      << second.errorText().toStdString();
}

}  // namespace
}  // namespace gw::app
