#include <QCheckBox>

#include "app/option_builders.h"
#include "app/option_tabs.h"
#include "widgets/image_group_box.h"

namespace gw::app {

void buildCadOptions(QWidget* box) {
  auto* sheet = new widgets::TGroupBoxImg(QStringLiteral("Excel表格设置"), box);
  sheet->setObjectName(QStringLiteral("GroupBoxImg4"));
  sheet->setGeometry(6, 20, 439, 105);
  sheet->setBitMap(QImage());  // no tile: an ordinary-looking box
  addLabel(sheet, QStringLiteral("起始列"), 12, 26);
  addEdit(sheet, "EditCs", QStringLiteral("1"), 60, 22, 60);
  addLabel(sheet, QStringLiteral("起始行"), 142, 26);
  addEdit(sheet, "EditRs", QStringLiteral("1"), 190, 22, 60);
  addLabel(sheet, QStringLiteral("垂直对齐"), 142, 66);
  addDropDownList(sheet, "ComboBoxV",
                  {QStringLiteral("上"), QStringLiteral("居中"), QStringLiteral("下")}, 202, 62,
                  66);
  addLabel(sheet, QStringLiteral("水平对齐"), 12, 66);
  addDropDownList(sheet, "ComboBoxH",
                  {QStringLiteral("左"), QStringLiteral("居中"), QStringLiteral("右")}, 72, 62, 60);
  addCheck(sheet, "CBAutoCols", QStringLiteral("最合适列宽"), 300, 24);
  addCheck(sheet, "CBAutoRows", QStringLiteral("最合适行高"), 300, 64);
}

}  // namespace gw::app
