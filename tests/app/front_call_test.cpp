/*
 * Tests the single-instance handshake. frontCallSocket gives a socket path from a folder and a
 * name, and FrontCallListener runs its callback when a peer sends the expected line.
 * callRunningCopyToFront connects to that path and returns whether a listener took the call. The
 * tests cover calls with and without a listener, peers that send anything else, and a path already
 * holding a file.
 */
#include "app/front_call.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

namespace gw::app {
namespace {

TEST(FrontCall, ASecondStartReachesTheRunningCopyAndOtherTalkIsIgnored) {
  QTemporaryDir folder;
  const std::filesystem::path socket = frontCallSocket(folder.path().toStdString(), "LOCK");
  // With nothing bound at the path, the call reports false instead of waiting for a listener.
  EXPECT_FALSE(callRunningCopyToFront(socket)) << "nobody listens yet";

  int calls = 0;
  FrontCallListener listener(socket, [&] { ++calls; });
  ASSERT_TRUE(listener.listening());
  EXPECT_TRUE(callRunningCopyToFront(socket));
  EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 5000));

  // Anything but the one line brings nothing to the front.
  for (const QByteArray& other : {QByteArray("back\n"), QByteArray(4096, 'x')}) {
    QLocalSocket stranger;
    stranger.connectToServer(QString::fromStdString(socket.string()));
    ASSERT_TRUE(stranger.waitForConnected(2000));
    stranger.write(other);
    stranger.waitForBytesWritten(2000);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return stranger.state() == QLocalSocket::UnconnectedState; }, 5000));
  }
  EXPECT_EQ(calls, 1);
}

TEST(FrontCall, ASocketLeftByACopyThatEndedIsTakenOver) {
  QTemporaryDir folder;
  const std::filesystem::path socket = frontCallSocket(folder.path().toStdString(), "LOCK");
  // A plain file at the socket path stands where a dead listener's socket would be; the new
  // listener must replace it instead of failing to listen.
  std::ofstream(socket) << "left behind";  // as by a copy that was killed
  int calls = 0;
  FrontCallListener next(socket, [&] { ++calls; });
  ASSERT_TRUE(next.listening());
  EXPECT_TRUE(callRunningCopyToFront(socket));
  EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 5000));
}

}  // namespace
}  // namespace gw::app
