// The "使用说明" tab: REManual, the read-only instructions.
#pragma once

#include <QStringList>

class QTextEdit;
class QWidget;

namespace gw::app {

// The sixteen lines of the instructions, in order.
QStringList manualLines();

// The page TabSheetDoc holding REManual, which fills it.
QWidget* buildManualPage(QTextEdit** manual);

// Shows the instructions from their first line with nothing selected.
void resetManual(QTextEdit* manual);

}  // namespace gw::app
