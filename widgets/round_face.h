// The owner-drawn face of a round button: what one draw request asks for and how the face is
// painted for it.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "widgets/framework_colors.h"
#include "widgets/win_rect.h"

class QPainter;

namespace gw::widgets {

struct OwnerDrawRequest {
  WinRect clientRect;     // (0, 0, width, height)
  bool selected = false;  // pressed
  bool focused = false;
  bool focusOnly = false;  // only the focus changed: just the focus rectangle is drawn
};

struct RoundFace {
  FrameworkColor color = clWindow;
  bool isDefault = false;
  bool active = false;
  QString caption;
  QFont font;
  QColor fontColor = Qt::black;
  // Disabled, the caption is drawn engraved in the shadow colour instead of its own colour.
  bool enabled = true;
};

// Paints the face on `painter` (no antialiasing, as the desktop's drawing calls do).
void drawRoundFace(QPainter& painter, const OwnerDrawRequest& request, const RoundFace& face);

// A dotted focus rectangle drawn by inverting every other pixel of the outline of `rect`.
void drawFocusRect(QPainter& painter, const WinRect& rect);

}  // namespace gw::widgets
