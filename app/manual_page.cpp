#include "app/manual_page.h"

#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/fonts.h"

namespace gw::app {

QStringList manualLines() {
  return {
      QStringLiteral("1 Excel→ACAD"),
      QStringLiteral("(1) 启动Excel、ACAD，打开表格(*.xls)和图形文件(*.dwg或者*.dxf)"),
      QStringLiteral("(2) 在Excel中选定表格中要绘制的部分。注意，不要拷贝，选择即可"),
      QStringLiteral("(3) 按下本软件的“制表”按钮，等待窗口最小化到屏幕右下角"),
      QStringLiteral("(4) 切换到ACAD中，ACAD提示指定制表区域，指定左上角、右下角"),
      QStringLiteral("2  ACAD→Excel"),
      QStringLiteral("(1) 启动Excel、ACAD，打开表格(*.xls)和图形文件(*.dwg或者*.dxf)"),
      QStringLiteral("(2) 按下本程序的\"制表\"按钮，等待窗口最小化到屏幕右下角"),
      QStringLiteral("(3) 切换到ACAD中，选择表格"),
      QStringLiteral("3  Word→ACAD"),
      QStringLiteral("(1) 启动Word、ACAD，打开文档(*.doc)和图形文件(*.dwg或者*.dxf)"),
      QStringLiteral("(2) 在Word中选定中要绘制的部分文字。注意，不要拷贝，选择即可"),
      QStringLiteral("(3) 按下本软件的“Word”按钮，等待窗口最小化到屏幕右下角"),
      QStringLiteral("(4) 切换到ACAD中，ACAD提示指定区域，指定左上角、右下角    "),
      QStringLiteral("    "),
      QStringLiteral("    你的效率，我的自信。"),
  };
}

QWidget* buildManualPage(QTextEdit** manual) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheetDoc"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* text = new QTextEdit(page);
  text->setObjectName(QStringLiteral("REManual"));
  text->setReadOnly(true);
  text->setAcceptRichText(false);
  text->setFont(songFont(12));
  QPalette palette = text->palette();
  palette.setColor(QPalette::Base, QColor(213, 245, 253));
  palette.setColor(QPalette::Text, Qt::black);
  text->setPalette(palette);
  text->setPlainText(manualLines().join(QLatin1Char('\n')));
  layout->addWidget(text);
  *manual = text;
  return page;
}

void resetManual(QTextEdit* manual) {
  // Hidden and shown again so it repaints; caret to the start, nothing selected, in view.
  manual->hide();
  manual->show();
  QTextCursor cursor = manual->textCursor();
  cursor.setPosition(0);
  manual->setTextCursor(cursor);
  manual->ensureCursorVisible();
}

}  // namespace gw::app
