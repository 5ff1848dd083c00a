#include "app/qt_save_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace gw::app {

QString qtNameFilter(const manual::SaveDialogRequest& request) {
  const QString name = QString::fromStdString(request.filterName);
  // Qt separates several patterns with spaces where the request uses ";".
  QString patterns = QString::fromStdString(request.filterPattern);
  patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
  const QString listed = QLatin1Char('(') + patterns + QLatin1Char(')');
  // The entry's name normally shows its patterns already, as Qt wants them at its end.
  if (name.endsWith(listed)) return name;
  return name + QLatin1Char(' ') + listed;
}

void prepareSaveDialog(QFileDialog& dialog, const manual::SaveDialogRequest& request) {
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(qtNameFilter(request));
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.promptBeforeOverwrite);
  // Qt's dialog has no read-only check box to hide; the folder and read-only checks follow the
  // choice (saveRefusal).
  dialog.setSizeGripEnabled(request.resizable);
  dialog.selectFile(QString::fromStdString(request.proposedName));
}

QString saveRefusal(const QString& chosen, const manual::SaveDialogRequest& request) {
  const QFileInfo file(chosen);
  if (request.folderMustExist && !file.absoluteDir().exists()) {
    return QStringLiteral("The folder \"%1\" does not exist.")
        .arg(QDir::toNativeSeparators(file.absolutePath()));
  }
  if (request.refuseReadOnlyFile && file.exists() && !file.isWritable()) {
    return QStringLiteral("\"%1\" is read-only.")
        .arg(QDir::toNativeSeparators(file.absoluteFilePath()));
  }
  return {};
}

std::optional<std::filesystem::path> QtSaveDialog::ask(const manual::SaveDialogRequest& request) {
  QFileDialog dialog(parent_);
  prepareSaveDialog(dialog, request);
  while (dialog.exec() == QDialog::Accepted) {
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) break;
    const QString refused = saveRefusal(files.first(), request);
    if (refused.isEmpty())
      return std::filesystem::path(QFile::encodeName(files.first()).toStdString());
    QMessageBox::warning(&dialog, dialog.windowTitle(), refused);
  }
  return std::nullopt;
}

}  // namespace gw::app
