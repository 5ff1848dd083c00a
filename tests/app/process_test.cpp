// The program started as a process: one copy at a time, and the UDP echo on port 55564.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTest>
#include <QUdpSocket>

namespace {

constexpr quint16 kEchoPort = 55564;

// Sends `payload` to the program's echo port and returns what comes back within `waitMs`.
QByteArray echo(const QByteArray& payload, int waitMs) {
  QUdpSocket client;
  client.bind(QHostAddress::LocalHost, 0);
  client.writeDatagram(payload, QHostAddress::LocalHost, kEchoPort);
  QElapsedTimer waited;
  waited.start();
  while (!client.hasPendingDatagrams() && waited.elapsed() < waitMs) QTest::qWait(10);
  return client.hasPendingDatagrams() ? client.receiveDatagram().data() : QByteArray();
}

class RunningProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    first_.setProcessEnvironment(environment);
    first_.start(GW_GRIDWELL, {});
    ASSERT_TRUE(first_.waitForStarted(10000));
    // Up once its echo responder answers.
    QElapsedTimer waited;
    waited.start();
    while (echo("ready?", 200) != "ready?") {
      ASSERT_EQ(first_.state(), QProcess::Running)
          << "the program ended: " << first_.readAllStandardError().toStdString();
      ASSERT_LT(waited.elapsed(), 20000) << "no echo from the program";
    }
  }
  void TearDown() override {
    first_.kill();
    first_.waitForFinished(5000);
  }
  QProcess first_;
};

TEST_F(RunningProgram, ASecondCopyEndsAtOnceAndLeavesTheFirstRunning) {
  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  second.setProcessEnvironment(environment);
  second.start(GW_GRIDWELL, {});
  ASSERT_TRUE(second.waitForFinished(5000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
  EXPECT_EQ(first_.state(), QProcess::Running);
  EXPECT_EQ(echo("still there", 2000), "still there");
}

TEST_F(RunningProgram, ADatagramToTheEchoPortComesBackUnchanged) {
  const char head[] = "Gridwell 表格\x00\x01\xff";
  QByteArray payload(head, sizeof head - 1);
  payload.append(QByteArray(9000, 'x'));  // longer than an 8 KiB receive buffer
  EXPECT_EQ(echo(payload, 5000), payload);
}

}  // namespace
