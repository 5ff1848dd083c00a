/*
 * Drives a tray icon through a fake shell and checks what it sends to the shell and which events
 * it raises. RecordedTray builds the window, the fake shell, the program window and the menu
 * before the icon, so the icon's constructor can register itself with the shell and hook the
 * program's minimize and restore. Every event handler appends one line of text to events, so each
 * test compares the exact order. Tests feed mouse and session messages in through the fake shell's
 * mouse and handler calls, then read back the shell's notifications and log. The last two tests
 * run the Qt shell against real widgets.
 */
#include "widgets/tray_icon.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QWidget>

#include "tests/widgets/fake_tray_shell.h"
#include "widgets/qt_tray_shell.h"

namespace gw::widgets {
namespace {

using gw::testing::FakeTrayShell;

// The icon with every event recorded into one line of text.
struct RecordedTray {
  QWidget window;
  FakeTrayShell shell;
  ProgramWindow program{&window};
  QMenu menu;
  // Declared after shell, program and menu, so it is constructed after them and destroyed before
  // them; its constructor takes the shell and the program.
  TTrayIcon tray;
  std::vector<std::string> events;

  // The default title gives the tip that the creation test expects.
  explicit RecordedTray(const std::string& title = "Gridwell")
      : tray(shell, program, QIcon(), title) {
    // This object name shows up in the shell's popup log line, for example "popup PopupMenuTray
    // 5,6".
    menu.setObjectName("PopupMenuTray");
    tray.setPopupMenu(&menu);
    // Any button other than Left or Right prints as "middle".
    auto buttonName = [](MouseButton b) {
      return b == MouseButton::Left ? "left" : b == MouseButton::Right ? "right" : "middle";
    };
    tray.OnMouseDown = [this, buttonName](MouseButton b, ShiftState s, int x, int y) {
      // The shift state prints as its integer: 8 for the left button, 16 for the right and 32 for
      // the middle. The position is the shell's cursor, which is 10,20 unless a test sets it.
      events.push_back(std::string("down ") + buttonName(b) + " " + std::to_string(s) + " " +
                       std::to_string(x) + "," + std::to_string(y));
    };
    // Release lines leave out the position, so only the button and shift state are compared.
    tray.OnMouseUp = [this, buttonName](MouseButton b, ShiftState s, int, int) {
      events.push_back(std::string("up ") + buttonName(b) + " " + std::to_string(s));
    };
    tray.OnClick = [this] { events.push_back("click"); };
    tray.OnDblClick = [this] { events.push_back("dblclick"); };
    tray.OnMouseMove = [this](ShiftState s, int x, int y) {
      events.push_back("move " + std::to_string(s) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    tray.OnMinimize = [this] { events.push_back("minimize"); };
    tray.OnRestore = [this] { events.push_back("restore"); };
  }
};

TEST(TrayIconCreation, RegistersTheRecordWithTheProgramTitle) {
  RecordedTray t;
  // Creation sends exactly one notification, the NIM_ADD that registers the icon.
  ASSERT_EQ(t.shell.notifications.size(), 1u);
  const auto& [operation, record] = t.shell.notifications.front();
  EXPECT_EQ(operation, NIM_ADD);
  EXPECT_EQ(record.cbSize, 88u);
  EXPECT_EQ(record.hWnd, 77u);
  EXPECT_EQ(record.uID, 0u);
  EXPECT_EQ(record.uFlags, NIF_MESSAGE | NIF_ICON | NIF_TIP);
  EXPECT_EQ(record.uCallbackMessage, 0x401u);
  EXPECT_EQ(record.tip(), "Gridwell");
}

// With an empty title the record carries no NIF_TIP.
TEST(TrayIconCreation, AnEmptyTitleGivesNoTipFlag) {
  RecordedTray t("");
  EXPECT_EQ(t.shell.notifications.front().second.uFlags, NIF_MESSAGE | NIF_ICON);
}

TEST(TrayIconCreation, ARefusedIconFailsTheCreation) {
  QWidget window;
  FakeTrayShell shell;
  shell.refuseAdd = true;
  ProgramWindow program(&window);
  // FAIL is reached only if the constructor returns; the fake shell's refuseAdd makes it throw
  // runtime_error instead.
  try {
    TTrayIcon tray(shell, program, QIcon(), "Gridwell");
    FAIL() << "created without a tray entry";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cannot create shell notification icon");
  }
}

// Each two-byte character must fit whole. Forty of them make 80 bytes: 31 take 62, and a 32nd
// would need 64, so the cut stops at 62. With one leading "a", 1 + 31 × 2 makes exactly 63.
TEST(TrayIconHint, IsCutTo63BytesWithoutSplittingACharacter) {
  struct Case {
    std::string hint;
    std::string tip;  // expected, as code page 936 bytes
  };
  const std::string seventy(70, 'a');
  // 40 two-byte characters: 80 bytes; 31 of them fit into 63 bytes.
  std::string chinese;
  for (int i = 0; i < 40; ++i) chinese += "中";
  std::string chinese31;
  for (int i = 0; i < 31; ++i) chinese31 += "\xD6\xD0";
  const Case cases[] = {
      {seventy, std::string(63, 'a')},
      {std::string(63, 'b'), std::string(63, 'b')},
      {chinese, chinese31},
      {"a" + chinese, "a" + chinese31},  // 1 + 31 × 2 = 63 bytes exactly
  };
  // Each case gets a fresh icon, so every hint differs from the last one set and sends a
  // NIM_MODIFY.
  for (const Case& c : cases) {
    RecordedTray t;
    t.tray.setHint(c.hint);
    EXPECT_EQ(t.shell.notifications.back().first, NIM_MODIFY);
    EXPECT_EQ(t.shell.notifications.back().second.tip(), c.tip) << c.hint;
    EXPECT_TRUE(t.shell.notifications.back().second.uFlags & NIF_TIP);
  }
}

// The first setHint sends a modify even when it repeats the title's text. Only a hint equal to the
// last one set sends nothing.
TEST(TrayIconHint, EmptyClearsTheTipFlagAndTheSameHintSendsNothing) {
  RecordedTray t;
  t.tray.setHint("Gridwell");
  EXPECT_EQ(t.shell.count(NIM_MODIFY), 1u);
  t.tray.setHint("Gridwell");
  EXPECT_EQ(t.shell.count(NIM_MODIFY), 1u);
  t.tray.setHint("");
  EXPECT_EQ(t.shell.count(NIM_MODIFY), 2u);
  EXPECT_EQ(t.shell.notifications.back().second.uFlags, NIF_MESSAGE | NIF_ICON);
  EXPECT_EQ(t.shell.notifications.back().second.tip(), "");
}

// A click is raised on the left release that follows a left press, before that release's up event.
// A release with no press gives no click. Right and middle presses never click, and any
// double-click message raises dblclick without a press.
TEST(TrayIconDispatch, MouseActionsBecomeEventsInOrder) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> messages;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"left click", {WM_LBUTTONDOWN, WM_LBUTTONUP}, {"down left 8 10,20", "click", "up left 8"}},
      {"left double click",
       {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP},
       {"down left 8 10,20", "click", "up left 8", "dblclick", "up left 8"}},
      {"release without press", {WM_LBUTTONUP}, {"up left 8"}},
      {"right click while shown",
       {WM_RBUTTONDOWN, WM_RBUTTONUP},
       {"down right 16 10,20", "up right 16"}},
      {"right double click", {WM_RBUTTONDBLCLK}, {"dblclick"}},
      {"middle click", {WM_MBUTTONDOWN, WM_MBUTTONUP}, {"down middle 32 10,20", "up middle 32"}},
      {"middle double click", {WM_MBUTTONDBLCLK}, {"dblclick"}},
      {"move", {WM_MOUSEMOVE}, {"move 0 10,20"}},
      {"anything else", {0x20A}, {}},
  };
  for (const Case& c : cases) {
    RecordedTray t;
    // Each message reaches the icon as the shell's callback for a mouse action.
    for (std::uint32_t message : c.messages) t.shell.mouse(message);
    EXPECT_EQ(t.events, c.events) << c.what;
    // The clicked flag is set by a left press and is clear again once each whole sequence has been
    // fed.
    EXPECT_FALSE(t.tray.clickedFlag()) << c.what;
  }
}

TEST(TrayIconDispatch, KeysAndButtonMakeTheShiftState) {
  RecordedTray t;
  t.shell.keys = ssShift | ssCtrl;
  t.shell.cursor = QPoint(300, 400);
  t.shell.mouse(WM_LBUTTONDOWN);
  // 13 is 8 for the left button plus 5 for Shift and Ctrl together.
  EXPECT_EQ(t.events, std::vector<std::string>{"down left 13 300,400"});
  EXPECT_TRUE(t.tray.clickedFlag());
}

// The menu pops up at the cursor only while the taskbar entry is hidden and a menu is set. The
// press event is raised either way.
TEST(TrayIconMenu, OpensOnlyWhileTheProgramLivesInTheTray) {
  RecordedTray t;
  t.shell.taskbarVisible = true;
  t.shell.mouse(WM_RBUTTONDOWN);
  EXPECT_TRUE(t.shell.log.empty());

  t.shell.taskbarVisible = false;
  t.shell.cursor = QPoint(5, 6);
  t.shell.mouse(WM_RBUTTONDOWN);
  EXPECT_EQ(t.shell.log, std::vector<std::string>{"popup PopupMenuTray 5,6"});
  EXPECT_EQ(t.events.back(), "down right 16 5,6");

  t.tray.setPopupMenu(nullptr);
  t.shell.mouse(WM_RBUTTONDOWN);
  EXPECT_EQ(t.shell.log.size(), 1u);
}

// The icon agrees to end the session by answering 1. Only an ending with wParam 1 deletes the
// icon, and other messages answer 0.
TEST(TrayIconSession, AgreesToEndAndRemovesTheIconWhenItEnds) {
  RecordedTray t;
  EXPECT_EQ(t.shell.handler(WM_QUERYENDSESSION, 0, 0), 1);
  t.shell.handler(WM_ENDSESSION, 0, 0);  // the session goes on
  EXPECT_EQ(t.shell.count(NIM_DELETE), 0u);
  t.shell.handler(WM_ENDSESSION, 1, 0);
  EXPECT_EQ(t.shell.count(NIM_DELETE), 1u);
  EXPECT_EQ(t.shell.handler(0x0010, 0, 0), 0);  // any other message: ignored
}

// Minimizing hides the taskbar entry through the shell and restoring shows it again. Each hook
// runs once per change of state.
TEST(TrayIconHooks, MinimizeHidesTheTaskbarEntryAndRestoreShowsIt) {
  RecordedTray t;
  t.program.minimize();
  t.program.minimize();  // already minimized: nothing runs again
  t.program.restore();
  EXPECT_EQ(t.shell.log, (std::vector<std::string>{"hide", "show"}));
  EXPECT_EQ(t.events, (std::vector<std::string>{"minimize", "restore"}));
}

TEST(TrayIconHooks, TheDesktopsOwnMinimizeRunsTheHookToo) {
  RecordedTray t;
  t.program.windowStateChangedByDesktop(true);
  t.program.windowStateChangedByDesktop(false);
  EXPECT_EQ(t.events, (std::vector<std::string>{"minimize", "restore"}));
}

// Leaving the scope destroys the icon, which deletes its notification and destroys its message
// window.
TEST(TrayIconLifetime, DestructionRemovesTheIconAndReleasesTheHooks) {
  QWidget window;
  FakeTrayShell shell;
  ProgramWindow program(&window);
  { TTrayIcon tray(shell, program, QIcon(), "Gridwell"); }
  EXPECT_EQ(shell.notifications.back().first, NIM_DELETE);
  EXPECT_EQ(shell.log, std::vector<std::string>{"destroy"});
  program.minimize();  // must not reach the destroyed icon
  EXPECT_TRUE(program.isMinimized());
}

// Hiding the taskbar entry keeps the window visible when the desktop has no tray, since the window
// would otherwise have no place left.
TEST(QtTrayShell, KeepsTheTaskbarEntryWhenTheDesktopHasNoTray) {
  for (bool hasTray : {false, true}) {
    QWidget window;
    window.show();
    QtTrayShell shell(&window, hasTray);
    shell.hideTaskbarEntry();
    EXPECT_EQ(window.isVisible(), !hasTray) << hasTray;
    shell.showTaskbarEntry();
    EXPECT_TRUE(window.isVisible());
  }
}

// One NIM_ADD succeeds; a second fails while the icon is present. After NIM_DELETE, a NIM_MODIFY
// fails.
TEST(QtTrayShell, RecordsTheIconAndAndsTheAnswersOfItsWindows) {
  QWidget window;
  QtTrayShell shell(&window, false);
  NotifyIconData record;
  EXPECT_TRUE(shell.notifyIcon(NIM_ADD, record));
  EXPECT_TRUE(shell.iconPresent());
  EXPECT_FALSE(shell.notifyIcon(NIM_ADD, record));
  EXPECT_TRUE(shell.notifyIcon(NIM_DELETE, record));
  EXPECT_FALSE(shell.notifyIcon(NIM_MODIFY, record));

  shell.createMessageWindow([](std::uint32_t, std::uintptr_t, std::intptr_t) { return 1; });
  EXPECT_EQ(shell.sendToAll(WM_QUERYENDSESSION, 0, 0), 1);
  // The first window still answers 1, so the combined answer of 0 comes from this window's 0.
  shell.createMessageWindow([](std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; });
  EXPECT_EQ(shell.sendToAll(WM_QUERYENDSESSION, 0, 0), 0);
}

}  // namespace
}  // namespace gw::widgets
