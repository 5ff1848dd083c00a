#include "programs/cad/cad_fonts.h"

#include <QStringList>

#include "programs/common/document_fonts.h"

namespace gw::programs::cad {

namespace {

// Large enough that hinting does not change the shapes the layout measures.
constexpr int kReferencePixels = 200;
// The ideograph whose ink stands for every CJK character's place on the line.
constexpr char16_t kSampleIdeograph = u'\u56FD';  // 国

}  // namespace

double Face::advanceOf(char32_t c) const {
  const auto [at, added] = measured.try_emplace(c, 0.0);
  if (added) {
    const char32_t one[] = {c};
    at->second = metrics.horizontalAdvance(QString::fromUcs4(one, 1));
  }
  return at->second;
}

void installCadFontSubstitutions() {
  programs::installDocumentFontSubstitutions();
}

const Face& FontBook::latin(const FontFaces& faces) {
  return face(faces.latin, faces.bold, faces.italic, false);
}

const Face& FontBook::cjk(const FontFaces& faces) {
  return face(faces.cjk, faces.bold, faces.italic, true);
}

const Face& FontBook::face(const std::string& family, bool bold, bool italic, bool cjk) {
  auto key = std::make_tuple(family, bold, italic, cjk);
  auto it = faces_.find(key);
  if (it != faces_.end()) return *it->second;

  QFont font(QString::fromStdString(family));
  font.setPixelSize(kReferencePixels);
  font.setBold(bold);
  font.setItalic(italic);
  // Characters stand where their advances put them, as in a CAD program.
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  QFontMetricsF metrics(font);
  double unit = metrics.capHeight();
  double lift = 0.0;
  if (cjk) {
    // An ideograph's ink is one text height tall and stands on the baseline.
    const QRectF ink = metrics.tightBoundingRect(QString(QChar(kSampleIdeograph)));
    unit = ink.height() > 0.0 ? ink.height() : kReferencePixels;
    if (ink.bottom() > 0.0) lift = ink.bottom();
  }
  if (!(unit > 0.0)) unit = metrics.ascent() > 0.0 ? metrics.ascent() * 0.75 : kReferencePixels;
  auto made = std::make_unique<Face>(Face{font, metrics, unit, lift, {}});
  return *faces_.emplace(key, std::move(made)).first->second;
}

}  // namespace gw::programs::cad
