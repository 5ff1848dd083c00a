/*
 * Tests for the round button. drawFace paints into a plain image according to the OwnerDrawRequest
 * flags (selected, focused, focusOnly), and pixel checks read the rim, the caption and the focus
 * rectangle. The rest cover the elliptical mask, which exists only once the widget is shown, mouse
 * clicks limited to the ellipse, the colour flash on mouse move, and how framework colours turn
 * into QColors.
 */
#include "widgets/round_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace gw::widgets {
namespace {

const QColor kYellow(255, 255, 0);
const QColor kFrame = toQColor(clWindowFrame);
const QColor kShadow = toQColor(clBtnShadow);
const QColor kInverted(0, 0, 255);  // yellow under the focus rectangle's inversion

// An 80 × 50 round button with red letters, as on the main window (the face's own rules do not
// depend on the face colour).
struct Button {
  TDdhRoundBtn button;
  Button() {
    button.resize(80, 50);
    button.setColor(clYellow);
    button.setText("制表");
    QFont font = button.font();
    font.setPixelSize(20);
    button.setFont(font);
    button.setFontColor(Qt::red);
  }
  // A fresh white image with the request covering all of it, so any pixel the face leaves alone
  // reads white.
  QImage face(bool down, bool focused) const {
    QImage image(80, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    OwnerDrawRequest request;
    request.clientRect = {0, 0, 80, 50};
    request.selected = down;
    request.focused = focused;
    button.drawFace(painter, request);
    return image;
  }
};

QColor at(const QImage& image, int x, int y) {
  return image.pixelColor(x, y);
}

// The bounding box of the caption's strongly red pixels.
QRect captionBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 120 && c.blue() < 120) box |= QRect(x, y, 1, 1);
    }
  return box;
}

// Released: the outer edge is white on the upper half and the window-frame colour on the lower
// half, and only the lower half gets an inner shadow. The right column and bottom row are never
// painted.
TEST(RoundButtonFace, ReleasedShowsTheTwoToneRim) {
  Button b;
  QImage face = b.face(false, false);
  EXPECT_EQ(at(face, 40, 25 - 12), kYellow);  // the face inside
  EXPECT_EQ(at(face, 0, 0), kYellow);         // the corner is filled too (cut away by the region)
  EXPECT_EQ(at(face, 40, 48), kFrame);        // lower half: window frame
  EXPECT_EQ(at(face, 78, 24), kFrame);
  EXPECT_EQ(at(face, 40, 0), QColor(Qt::white));  // upper half: white
  EXPECT_EQ(at(face, 0, 24), QColor(Qt::white));
  EXPECT_EQ(at(face, 40, 47), kShadow);            // inner shadow on the lower half
  EXPECT_EQ(at(face, 40, 1), kYellow);             // none on the upper half
  EXPECT_EQ(at(face, 79, 49), QColor(Qt::white));  // right column and bottom row untouched
  EXPECT_EQ(at(face, 17, 11), kYellow);            // no focus rectangle
}

// Disabled, no red pixel is left, and more than 20 pixels inside the enabled caption's box take
// the shadow colour.
TEST(RoundButtonFace, DisabledTheCaptionIsEngravedInTheShadowColour) {
  Button b;
  const QRect enabledCaption = captionBox(b.face(false, false));
  ASSERT_FALSE(enabledCaption.isEmpty());
  b.button.setEnabled(false);
  const QImage face = b.face(false, false);
  EXPECT_TRUE(captionBox(face).isEmpty()) << "no red letters left";
  int shadow = 0;
  for (int y = enabledCaption.top(); y <= enabledCaption.bottom(); ++y)
    for (int x = enabledCaption.left(); x <= enabledCaption.right(); ++x)
      shadow += at(face, x, y) == kShadow ? 1 : 0;
  EXPECT_GT(shadow, 20);
  EXPECT_EQ(at(face, 40, 25 - 12), kYellow);  // the face keeps its colour
}

// Pressed: the outermost ring is in the frame colour all round, the next ring is in the shadow
// colour, and the face colour starts two pixels in.
TEST(RoundButtonFace, PressedShowsTheShadowEllipseInsideTheFrame) {
  Button b;
  QImage face = b.face(true, true);
  for (QPoint p : {QPoint(40, 0), QPoint(40, 48), QPoint(0, 24), QPoint(78, 24)})
    EXPECT_EQ(at(face, p.x(), p.y()), kFrame) << p.x() << "," << p.y();
  for (QPoint p : {QPoint(40, 1), QPoint(40, 47), QPoint(1, 24), QPoint(77, 24)})
    EXPECT_EQ(at(face, p.x(), p.y()), kShadow) << p.x() << "," << p.y();
  EXPECT_EQ(at(face, 40, 2), kYellow);
}

// Pressing moves everything by (1, 1); the focus rectangle is dotted, so (18, 12) is inverted and
// its neighbour (19, 12) is not.
TEST(RoundButtonFace, PressingMovesTheCaptionAndItsFocusRectangle) {
  Button b;
  QImage released = b.face(false, true);
  QImage pressed = b.face(true, true);
  // Released and focused: caption rectangle (18, 12)-(61, 37); pressed: (19, 13)-(62, 38).
  EXPECT_EQ(at(released, 18, 12), kInverted);
  EXPECT_EQ(at(released, 19, 12), kYellow);  // dotted
  EXPECT_EQ(at(released, 60, 36), kInverted);
  EXPECT_EQ(at(pressed, 19, 13), kInverted);
  EXPECT_EQ(at(pressed, 18, 12), kYellow);
  EXPECT_EQ(at(pressed, 61, 37), kInverted);
  QRect up = captionBox(released);
  QRect down = captionBox(pressed);
  ASSERT_FALSE(up.isEmpty());
  EXPECT_EQ(down.size(), up.size());
  EXPECT_EQ(down.topLeft() - up.topLeft(), QPoint(1, 1));
}

// On black, the inverted outline reads white; the centre and the rim area stay black because a
// focus-only request draws nothing else. The rectangle is two pixels larger on each side than when
// the rim is drawn.
TEST(RoundButtonFace, AFocusOnlyRequestDrawsJustTheFocusRectangle) {
  Button b;
  QImage image(80, 50, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    OwnerDrawRequest request;
    request.clientRect = {0, 0, 80, 50};
    request.focusOnly = true;
    b.button.drawFace(painter, request);
  }
  // No rim is drawn, so the caption rectangle is (16, 10)-(63, 39); only its outline changes.
  EXPECT_EQ(at(image, 16, 10), QColor(Qt::white));
  EXPECT_EQ(at(image, 17, 10), QColor(Qt::black));
  EXPECT_EQ(at(image, 62, 38), QColor(Qt::white));
  EXPECT_EQ(at(image, 40, 25), QColor(Qt::black));
  EXPECT_EQ(at(image, 40, 48), QColor(Qt::black));
}

// A new button is 100 × 50 and has no mask; the mask becomes the ellipse once the button is shown,
// and it follows later resizes.
TEST(RoundButtonRegion, IsTheEllipseOfTheCurrentSizeOnceTheWindowExists) {
  TDdhRoundBtn button;
  EXPECT_EQ(button.size(), QSize(100, 50));
  button.resize(80, 50);
  EXPECT_TRUE(button.mask().isEmpty());
  button.show();
  EXPECT_EQ(button.mask(), QRegion(0, 0, 80, 50, QRegion::Ellipse));
  button.resize(120, 60);
  EXPECT_EQ(button.mask(), QRegion(0, 0, 120, 60, QRegion::Ellipse));
}

// A release carries no held buttons and the other events carry the left one; sendEvent delivers
// each event at once.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at) {
  QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// The double-click event that follows the first release acts as a second press, so the sequence
// gives two clicks.
TEST(RoundButtonMouse, ADoubleClickGivesTwoClicks) {
  TDdhRoundBtn button;
  button.resize(80, 50);
  button.show();
  int clicks = 0;
  QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
  const QPoint centre(40, 25);
  sendMouse(&button, QEvent::MouseButtonPress, centre);
  sendMouse(&button, QEvent::MouseButtonRelease, centre);
  sendMouse(&button, QEvent::MouseButtonDblClick, centre);
  sendMouse(&button, QEvent::MouseButtonRelease, centre);
  EXPECT_EQ(clicks, 2);
}

// (2, 2) lies outside the 80 × 50 ellipse, so a press and release there give no click.
TEST(RoundButtonMouse, AClickOutsideTheEllipseIsNoClick) {
  TDdhRoundBtn button;
  button.resize(80, 50);
  button.show();
  int clicks = 0;
  QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
  sendMouse(&button, QEvent::MouseButtonPress, QPoint(2, 2));
  sendMouse(&button, QEvent::MouseButtonRelease, QPoint(2, 2));
  EXPECT_EQ(clicks, 0);
}

// A single move reports two colour changes, the complement and then the original colour, and the
// button ends with its original colour.
TEST(RoundButtonMouse, MovingFlashesTheComplementAndComesBack) {
  TDdhRoundBtn button;
  button.setColor(clYellow);
  button.resize(80, 50);
  button.show();
  std::vector<FrameworkColor> colours;
  button.onColorChanged = [&](FrameworkColor c) { colours.push_back(c); };
  QMouseEvent move(QEvent::MouseMove, QPointF(40, 25), button.mapToGlobal(QPointF(40, 25)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &move);
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0], ~clYellow);
  EXPECT_EQ(toQColor(colours[0]), toQColor(clScrollBar));  // a system colour: low byte 0
  EXPECT_EQ(colours[1], clYellow);
  EXPECT_EQ(button.Color(), clYellow);
}

// System colours are negative values that toQColor resolves, while rgbColor values map straight to
// their channels. The last check pins clBtnShadow's low byte.
TEST(FrameworkColors, ResolveRgbAndSystemColours) {
  EXPECT_EQ(toQColor(clYellow), QColor(255, 255, 0));
  EXPECT_EQ(toQColor(rgbColor(1, 2, 3)), QColor(1, 2, 3));
  EXPECT_EQ(toQColor(clWindow), QColor(255, 255, 255));
  EXPECT_LT(clBtnShadow, 0);
  EXPECT_EQ(static_cast<std::uint32_t>(clBtnShadow) & 0xFF, 16u);
}

}  // namespace
}  // namespace gw::widgets
