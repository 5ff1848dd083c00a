/*
 * Tests TFormUpdate, the window that shows the update page. It is built hidden, with its designed
 * title, size and colour, a browser pane and a two-panel status bar. Showing it navigates the pane
 * to the page. Each status text the pane emits is written to panel 0, while panel 1 keeps the
 * product notice.
 */
#include "app/update_window.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/browser_pane.h"
#include "app/status_bar.h"
#include "automation/product_notice.h"

namespace gw::app {
namespace {

TEST(UpdateWindow, IsCreatedHiddenWithItsDesign) {
  TFormUpdate form;
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.objectName(), "FormUpdate");
  EXPECT_EQ(form.windowTitle(), "自动升级");
  EXPECT_EQ(form.size(), QSize(486, 202));
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(134, 243, 249));
  EXPECT_EQ(form.browser()->objectName(), "WebBrowser1");
  EXPECT_EQ(form.statusBar()->panelText(0), "");
  EXPECT_EQ(form.statusBar()->panelText(1), QString::fromUtf8(automation::kProductNotice));
  EXPECT_EQ(QUrl(kUpdatePage).fileName(), "TabulixUpdateNew.htm");
}

TEST(UpdateWindow, ShowingNavigatesAndThePanelFollowsTheStatusText) {
  QTemporaryDir folder;
  const QString path = folder.filePath("TabulixUpdateNew.htm");
  QFile page(path);
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html><body><a href='next.htm'>下一页</a></body></html>");
  page.close();

  // The page is a local file, so navigation completes within show(). Exactly two status texts have
  // arrived by the time it returns: the opening one and the finished one.
  TFormUpdate form(nullptr, QUrl::fromLocalFile(path));
  std::vector<QString> seen;
  QObject::connect(form.browser(), &BrowserPane::statusTextChange,
                   [&](const QString& text) { seen.push_back(text); });
  form.show();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].startsWith("正在打开"));
  EXPECT_EQ(seen[1], "完成");
  EXPECT_EQ(form.statusBar()->panelText(0), "完成");
  EXPECT_TRUE(form.browser()->toPlainText().contains("下一页"));
}

TEST(UpdateWindow, StatusTextPassesThroughTheSystemCodePage) {
  // The path names a missing file, so the status panel reports the failure with the address after
  // it passed through the code page.
  TFormUpdate form(nullptr, QUrl::fromLocalFile("/nonexistent/页面😀.htm"));
  form.show();
  // Not found: the status names the address, and the character outside the code page is "?".
  const QString panel = form.statusBar()->panelText(0);
  EXPECT_TRUE(panel.startsWith("无法打开")) << panel.toStdString();
  EXPECT_TRUE(panel.contains("页面?")) << panel.toStdString();
}

}  // namespace
}  // namespace gw::app
