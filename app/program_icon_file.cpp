// gw_program_icon OUT.ico: writes the program's icon (the picture the window and its tray icon
// show) as a Windows icon file holding each size it is drawn at, for the Windows build's
// gridwell.exe and setup program. Runs on the build machine, on the offscreen platform.
#include <QBuffer>
#include <QGuiApplication>
#include <QPixmap>
#include <QSaveFile>
#include <cstdio>
#include <vector>

#include "app/pictures.h"

namespace {

void putLittleEndian(QByteArray& out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An icon file: its header, one directory entry per picture, then the pictures as PNG (which
// Windows reads in icon files since Vista).
QByteArray iconFile(const std::vector<QPixmap>& pictures) {
  std::vector<QByteArray> pngs;
  for (const QPixmap& picture : pictures) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    pngs.push_back(png);
  }
  QByteArray out;
  putLittleEndian(out, 0, 2);  // reserved
  putLittleEndian(out, 1, 2);  // an icon
  putLittleEndian(out, static_cast<quint32>(pictures.size()), 2);
  quint32 offset = 6 + 16 * static_cast<quint32>(pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int side = pictures[i].width();
    putLittleEndian(out, side >= 256 ? 0 : side, 1);  // 0 stands for 256
    putLittleEndian(out, side >= 256 ? 0 : side, 1);
    putLittleEndian(out, 0, 1);   // no palette
    putLittleEndian(out, 0, 1);   // reserved
    putLittleEndian(out, 1, 2);   // colour planes
    putLittleEndian(out, 32, 2);  // bits per pixel
    putLittleEndian(out, static_cast<quint32>(pngs[i].size()), 4);
    putLittleEndian(out, offset, 4);
    offset += static_cast<quint32>(pngs[i].size());
  }
  for (const QByteArray& png : pngs) out.append(png);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: gw_program_icon OUT.ico\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QIcon icon = gw::app::programIcon();
  std::vector<QPixmap> pictures;
  for (const QSize& size : icon.availableSizes()) pictures.push_back(icon.pixmap(size));
  QSaveFile out(QString::fromLocal8Bit(argv[1]));
  if (pictures.empty() || !out.open(QIODevice::WriteOnly) || out.write(iconFile(pictures)) < 0 ||
      !out.commit()) {
    std::fprintf(stderr, "gw_program_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
