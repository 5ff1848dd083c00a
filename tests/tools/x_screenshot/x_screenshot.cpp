// x_screenshot FILE.png [WxH+X+Y]: saves what the X display in $DISPLAY shows, the whole screen
// or the part given, as a picture; for tests that look at windows of programs other than their
// own (under Wine).
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: x_screenshot FILE.png [WxH+X+Y]\n", stderr);
    return 2;
  }
  int x = 0, y = 0, width = -1, height = -1;
  if (argc == 3) {
    const QRegularExpressionMatch part =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)\\+(\\d+)\\+(\\d+)$"))
            .match(QString::fromLatin1(argv[2]));
    if (!part.hasMatch()) {
      std::fprintf(stderr, "x_screenshot: '%s' is not WIDTHxHEIGHT+X+Y\n", argv[2]);
      return 2;
    }
    width = part.captured(1).toInt();
    height = part.captured(2).toInt();
    x = part.captured(3).toInt();
    y = part.captured(4).toInt();
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication application(argc, argv);
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0, x, y, width, height);
  if (screen.isNull() || !screen.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "x_screenshot: cannot save the screen as %s\n", argv[1]);
    return 1;
  }
  return 0;
}
