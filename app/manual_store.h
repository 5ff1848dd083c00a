// The user manual the program carries, saved as a document where the user chooses.
#pragma once

#include <QString>

#include "codecs/manual/insert_file.h"

class QWidget;

namespace gw::app {

class ManualStore {
 public:
  virtual ~ManualStore() = default;
  // Asks for a file name (files described as `description`, default extension `extension`)
  // and writes the manual there; `release` frees the carried manual afterwards.
  virtual void SaveWithDialog(QWidget* parent, const QString& description, const QString& extension,
                              bool release) = 0;
};

// InsertFile1: the manual embedded in the program, held from the store's creation on.
class EmbeddedManualStore : public ManualStore {
 public:
  // Asks through `dialog` when given (it must outlive the store), else through Qt's file dialog
  // owned by the parent window of the request.
  explicit EmbeddedManualStore(manual::SaveDialog* dialog = nullptr);

  void SaveWithDialog(QWidget* parent, const QString& description, const QString& extension,
                      bool release) override;

  const manual::TInsertFile& insertFile() const { return insertFile_; }

 private:
  manual::SaveDialog* dialog_;
  manual::TInsertFile insertFile_;
};

}  // namespace gw::app
