/*
 * Tests UdpEchoResponder, which sends each UDP datagram back to its sender from the port it
 * listens on. No answer goes to a source port below 1024, to the echo port or to the responder's
 * own port. An AnswerBudget caps how many answers leave in a second, so two echo services cannot
 * bounce one datagram for ever. Client and responder share one thread, so every wait here serves
 * Qt events.
 */
#include "app/udp_echo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTest>

namespace gw::app {
namespace {

// Sends `payload` to the responder and waits for the answer, serving the responder meanwhile.
QNetworkDatagram echo(UdpEchoResponder& responder, const QByteArray& payload) {
  // The client is bound to an ephemeral loopback port. The wait uses QTest::qWait so the
  // responder's socket is served in this same thread. It gives up after 5 seconds and then returns
  // whatever receiveDatagram gives on an empty queue.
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
  // The sizes straddle 8192 and reach 65000, close to the UDP payload limit. Each byte is
  // (i*7+size)&0xFF, so a truncated, shifted or reused answer compares unequal.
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
  // Listening on a port another responder holds fails and leaves the second one not listening, and
  // its error text names that port.
  EXPECT_FALSE(second.listen(first.port()));
  EXPECT_FALSE(second.isListening());
  EXPECT_TRUE(second.errorText().contains(QString::number(first.port())))
      << second.errorText().toStdString();
}

TEST(UdpEcho, NoAnswerToTheEchoPortItselfNorToSystemServices) {
  UdpEchoResponder responder;
  ASSERT_TRUE(responder.listen(0));
  // Source ports 0 to 1023, the echo port and the responder's own port get no answer. 1024 and
  // kEchoPort−1 are answered.
  const struct {
    quint16 source;
    bool answered;
  } cases[] = {{0, false},
               {7, false},
               {19, false},
               {1023, false},
               {1024, true},
               {40000, true},
               {kEchoPort, false},
               {kEchoPort - 1, true},
               {responder.port(), false}};
  for (const auto& c : cases)
    EXPECT_EQ(responder.answersSourcePort(c.source), c.answered) << c.source;
}

TEST(UdpEcho, ADatagramFromAPrivilegedPortGetsNoAnswer) {
  UdpEchoResponder responder;
  ASSERT_TRUE(responder.listen(0));
  QUdpSocket service;  // where an echo or chargen service would send from
  if (!service.bind(QHostAddress::LocalHost, 1023))
    GTEST_SKIP() << "cannot bind a port below 1024 here: " << service.errorString().toStdString();
  service.writeDatagram("loop?", QHostAddress::LocalHost, responder.port());
  // Waits 300 ms for an answer that must not come, then checks that an ordinary client is still
  // served.
  QTest::qWait(300);
  EXPECT_FALSE(service.hasPendingDatagrams());
  // Others are still answered.
  EXPECT_EQ(echo(responder, "still here").data(), "still here");
}

// Another echo service answering the responder: one datagram would bounce between the two for
// ever; the responder answers a bounded number in each second.
TEST(UdpEcho, AnEchoLoopIsBoundedPerSecond) {
  UdpEchoResponder responder;
  ASSERT_TRUE(responder.listen(0));
  QUdpSocket otherEcho;
  ASSERT_TRUE(otherEcho.bind(QHostAddress::LocalHost, 0));
  otherEcho.writeDatagram("bounce", QHostAddress::LocalHost, responder.port());
  int bounced = 0;
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < 1500) {
    QCoreApplication::processEvents();
    while (otherEcho.hasPendingDatagrams()) {
      const QNetworkDatagram d = otherEcho.receiveDatagram();
      ++bounced;
      otherEcho.writeDatagram(d.data(), QHostAddress::LocalHost, responder.port());
    }
  }
  // In 1.5 s the budget can let out one full second's burst plus 1.5 seconds of refill, with 10 to
  // spare. At least half a second's worth must have bounced.
  constexpr int kMost = UdpEchoResponder::kMostAnswersPerSecond;
  EXPECT_GE(bounced, kMost / 2);
  EXPECT_LE(bounced, kMost + kMost * 3 / 2 + 10);
}

TEST(UdpEcho, TheAnswerBudgetRefillsAtItsRateUpToOneSecondsWorth) {
  // With a rate of 10 a second, take(t) refills for the time since the last call at one answer per
  // 100 ms, capped at 10, and spends one if a whole answer is there. Fifteen takes at t=0 get the
  // 10 held. At t=50 half an answer is not enough, at t=100 one is taken, and a second take at
  // t=100 finds none. At t=60000 the refill stops at 10.
  AnswerBudget budget(10);
  int taken = 0;
  for (int i = 0; i < 15; ++i) taken += budget.take(0);
  EXPECT_EQ(taken, 10);
  EXPECT_FALSE(budget.take(50));  // half an answer's worth
  EXPECT_TRUE(budget.take(100));
  EXPECT_FALSE(budget.take(100));
  taken = 0;
  for (int i = 0; i < 15; ++i) taken += budget.take(60'000);  // a long quiet time
  EXPECT_EQ(taken, 10);
}

}  // namespace
}  // namespace gw::app
