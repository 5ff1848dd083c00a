// The option controls of the three conversion tabs, placed into each tab's "系统设置" box.
#pragma once

class QWidget;

namespace gw::app {

// RGSizeZoomMode, GBTabBorder with CBXBorderColor, CBXBorderThick and GroupBoxWeights (EditThin,
// EditMedium, EditThick), GBIText with CBXFillFactorExcel, CBXWtoHFactorExcel and CBXFontSize.
void buildExcelOptions(QWidget* box);
// GroupBoxImg4 with EditCs, EditRs, ComboBoxV, ComboBoxH, CBAutoCols, CBGridLines, CBAutoRows.
void buildCadOptions(QWidget* box);
// GroupBoxImg2 with CBXFillFactorWord and CBXWtoHFactorWord.
void buildWordOptions(QWidget* box);

}  // namespace gw::app
