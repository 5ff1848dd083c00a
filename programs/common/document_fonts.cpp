/*
 * Registers in QFont's process-wide substitution table, for each face a document may name, an
 * ordered list of installed faces Qt tries in its place. Each QFont made afterwards, in any
 * window, resolves through it.
 */
#include "programs/common/document_fonts.h"

#include <QFont>
#include <QStringList>

namespace gw::programs {

void installDocumentFontSubstitutions() {
  const QString song = QStringLiteral("AR PL UMing CN");
  const QString hei = QStringLiteral("WenQuanYi Zen Hei");
  struct Substitution {
    const char* face;
    QStringList installed;
  };
  // Order matters: the first installed face in a list is used. The first five names try `song`
  // before `hei`, the next four the reverse, and the Western names map to their own counterparts.
  const Substitution substitutions[] = {
      {"宋体", {song, hei}},
      {"新宋体", {song, hei}},
      {"SimSun", {song, hei}},
      {"仿宋", {song, hei}},
      {"楷体", {song, hei}},
      {"黑体", {hei, song}},
      {"SimHei", {hei, song}},
      {"微软雅黑", {hei, song}},
      {"等线", {hei, song}},
      {"Calibri", {QStringLiteral("Carlito")}},
      {"Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")}},
      {"Times New Roman", {QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman")}},
      {"Courier New", {QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS")}},
  };
  // Face names are UTF-8 literals, converted here because several hold non-ASCII characters.
  for (const Substitution& s : substitutions)
    QFont::insertSubstitutions(QString::fromUtf8(s.face), s.installed);
}

}  // namespace gw::programs
