// The user manual the program carries, saved as a document where the user chooses.
#pragma once

#include <QString>

class QWidget;

namespace gw::app {

class ManualStore {
 public:
  virtual ~ManualStore() = default;
  // Asks for a file name (filter `filter`, default extension `extension`) and writes the manual
  // there; `release` frees the carried manual afterwards.
  virtual void SaveWithDialog(QWidget* parent, const QString& filter, const QString& extension,
                              bool release) = 0;
};

// Stands in until the carried manual arrives: the command does nothing.
class PendingManualStore : public ManualStore {
 public:
  void SaveWithDialog(QWidget* parent, const QString& filter, const QString& extension,
                      bool release) override;
};

}  // namespace gw::app
