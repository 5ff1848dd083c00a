// The names of the window's controls that the conversions, the options file and the command
// line read and set, as the window and its options file call them: one spelling each.
#pragma once

namespace gw::automation::controls {

// Options of the Excel→ACAD tab.
inline constexpr char RGSizeZoomMode[] = "RGSizeZoomMode";
inline constexpr char CBXBorderColor[] = "CBXBorderColor";
inline constexpr char CBXBorderThick[] = "CBXBorderThick";
inline constexpr char EditThin[] = "EditThin";
inline constexpr char EditMedium[] = "EditMedium";
inline constexpr char EditThick[] = "EditThick";
inline constexpr char CBXFillFactorExcel[] = "CBXFillFactorExcel";
inline constexpr char CBXWtoHFactorExcel[] = "CBXWtoHFactorExcel";
inline constexpr char CBXFontSize[] = "CBXFontSize";

// Options of the ACAD→Excel tab.
inline constexpr char EditCs[] = "EditCs";
inline constexpr char EditRs[] = "EditRs";
inline constexpr char ComboBoxV[] = "ComboBoxV";
inline constexpr char ComboBoxH[] = "ComboBoxH";
inline constexpr char CBAutoCols[] = "CBAutoCols";
inline constexpr char CBAutoRows[] = "CBAutoRows";
inline constexpr char CBGridLines[] = "CBGridLines";

// Options of the Word→ACAD tab.
inline constexpr char CBXFillFactorWord[] = "CBXFillFactorWord";
inline constexpr char CBXWtoHFactorWord[] = "CBXWtoHFactorWord";

// Each tab's pie gauge and status label.
inline constexpr char GaugeExcel[] = "GaugeExcel";
inline constexpr char GaugeCAD[] = "GaugeCAD";
inline constexpr char GaugeWord[] = "GaugeWord";
inline constexpr char LabelExcel[] = "LabelExcel";
inline constexpr char LabelACAD[] = "LabelACAD";
inline constexpr char LabelWord[] = "LabelWord";

}  // namespace gw::automation::controls
