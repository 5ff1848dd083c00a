/*
 * Builds small XLSX packages in memory for tests and takes packages apart again. build assembles
 * the content-type list, the root and workbook relationships, the workbook, one part per sheet,
 * and the optional styles, shared strings, theme and calc chain from a SampleBook, then zipOf
 * packs them with libzip. usualStyles supplies a styles part whose lists start with two fixed
 * entries that callers extend. The readers open a package string through openPackage into an
 * Archive, which discards the handle when it leaves scope. everyKindOfCell returns one sample
 * mixing the cell forms the reader must handle.
 */
#include "xlsx_samples.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace gw::sheet::xlsx::test {

namespace {

// Namespaces and the XML declaration shared by every generated part.
constexpr char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char kRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kDecl[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

std::string override(const std::string& part, const std::string& type) {
  return "<Override PartName=\"/" + part + "\" ContentType=\"" + type + "\"/>";
}

std::string relationship(const std::string& id, const std::string& type,
                         const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kRel + "/" + type + "\" Target=\"" + target +
         "\"/>";
}

struct Archive {
  // Handle owned by this object. It is discarded, not written, on destruction, so code that closes
  // it must reset it to null first.
  zip_t* za = nullptr;
  ~Archive() {
    if (za) zip_discard(za);
  }
};

// Opens `package` for reading into `archive`; archive.za stays null when it is not a zip archive.
void openPackage(Archive& archive, const std::string& package) {
  zip_error_t error;
  zip_error_init(&error);
  // With freep 0 libzip only borrows the buffer, so package must outlive the archive.
  zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
  archive.za = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  // On failure zip_open_from_source leaves the source with the caller, so it is freed here. On
  // success the archive owns it.
  if (source && !archive.za) zip_source_free(source);
  zip_error_fini(&error);
}

}  // namespace

// Each list starts with two fixed entries, so the first extra xf, font or border gets index 2. The
// numFmts element is written only when numFmts is not empty.
std::string usualStyles(const std::string& extraXfs, const std::string& extraFonts,
                        const std::string& extraBorders, const std::string& numFmts) {
  // xf 1 pairs font 1, the bold one, with border 1.
  std::string xfs =
      R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
      R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1"/>)" +
      extraXfs;
  std::string fonts =
      R"(<font><sz val="11"/><color theme="1"/><name val="Calibri"/><family val="2"/><scheme val="minor"/></font>)"
      R"(<font><b/><sz val="11"/><color rgb="FFFF0000"/><name val="Calibri"/><family val="2"/><scheme val="minor"/></font>)" +
      extraFonts;
  std::string borders =
      R"(<border><left/><right/><top/><bottom/><diagonal/></border>)"
      R"(<border><left style="thin"><color indexed="64"/></left><right/><top/><bottom style="medium"><color rgb="FF0000FF"/></bottom><diagonal/></border>)" +
      extraBorders;
  // Counts tag occurrences, stepping one character past each match, to fill each count attribute.
  // The trailing space or > in the tag keeps "<numFmt " from matching "<numFmts", and "<font>"
  // only matches fonts written without attributes.
  auto count = [](const std::string& text, const std::string& tag) {
    std::size_t n = 0;
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) ++n;
    return std::to_string(n);
  };
  std::string out = std::string(kDecl) + "<styleSheet xmlns=\"" + kMain + "\">";
  if (!numFmts.empty())
    out += "<numFmts count=\"" + count(numFmts, "<numFmt ") + "\">" + numFmts + "</numFmts>";
  out += "<fonts count=\"" + count(fonts, "<font>") + "\">" + fonts + "</fonts>";
  out +=
      R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)";
  out += "<borders count=\"" + count(borders, "<border>") + "\">" + borders + "</borders>";
  out +=
      R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)";
  out += "<cellXfs count=\"" + count(xfs, "<xf ") + "\">" + xfs + "</cellXfs>";
  out += R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)";
  out += "</styleSheet>";
  return out;
}

std::string build(const SampleBook& book) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::string types =
      std::string(kDecl) +
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)" +
      override("xl/workbook.xml",
               "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
  std::string rels =
      std::string(kDecl) +
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  std::string sheets;
  // Sheet n gets the part sheetn.xml, relationship rIdn and sheetId n, numbered from 1 in list
  // order.
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    std::string n = std::to_string(i + 1);
    types += override("xl/worksheets/sheet" + n + ".xml",
                      "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
    rels += relationship("rId" + n, "worksheet", "worksheets/sheet" + n + ".xml");
    sheets += "<sheet name=\"" + book.sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n +
              "\"/>";
  }
  if (!book.styles.empty()) {
    types += override("xl/styles.xml",
                      "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
    // Optional parts take ids from rId100 upward, which stay apart from the sheet ids while the
    // book has fewer than 100 sheets.
    rels += relationship("rId100", "styles", "styles.xml");
  }
  // A shared strings part is also written when withStrings asks for it with no strings, giving an
  // empty sst.
  if (book.withStrings || !book.sharedStrings.empty()) {
    types +=
        override("xl/sharedStrings.xml",
                 "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
    rels += relationship("rId101", "sharedStrings", "sharedStrings.xml");
  }
  if (!book.theme.empty()) {
    types +=
        override("xl/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
    rels += relationship("rId102", "theme", "theme/theme1.xml");
  }
  if (!book.calcChain.empty()) {
    types += override("xl/calcChain.xml",
                      "application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml");
    rels += relationship("rId103", "calcChain", "calcChain.xml");
  }
  types += "</Types>";
  rels += "</Relationships>";

  entries.emplace_back("[Content_Types].xml", types);
  // The package root relationship names xl/workbook.xml as the office document.
  entries.emplace_back(
      "_rels/.rels",
      std::string(kDecl) +
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
          relationship("rId1", "officeDocument", "xl/workbook.xml") + "</Relationships>");
  entries.emplace_back("xl/workbook.xml", std::string(kDecl) + "<workbook xmlns=\"" + kMain +
                                              "\" xmlns:r=\"" + kRel + "\">" + book.workbookHead +
                                              "<sheets>" + sheets + "</sheets></workbook>");
  entries.emplace_back("xl/_rels/workbook.xml.rels", rels);
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    entries.emplace_back("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml",
                         std::string(kDecl) + "<worksheet xmlns=\"" + kMain + "\" xmlns:r=\"" +
                             kRel + "\">" + book.sheets[i].second + "</worksheet>");
  }
  if (!book.styles.empty()) entries.emplace_back("xl/styles.xml", book.styles);
  if (book.withStrings || !book.sharedStrings.empty()) {
    std::string sst =
        std::string(kDecl) + "<sst xmlns=\"" + kMain + "\" " + book.sharedStringCounts + ">";
    for (const std::string& si : book.sharedStrings) sst += "<si>" + si + "</si>";
    entries.emplace_back("xl/sharedStrings.xml", sst + "</sst>");
  }
  if (!book.theme.empty()) entries.emplace_back("xl/theme/theme1.xml", book.theme);
  if (!book.calcChain.empty()) entries.emplace_back("xl/calcChain.xml", book.calcChain);
  // Extra parts go last under their given names, with no content type or relationship added for
  // them.
  for (const auto& [name, contents] : book.extraParts) entries.emplace_back(name, contents);
  return zipOf(entries, book.stored);
}

std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries, bool stored) {
  zip_error_t error;
  zip_error_init(&error);
  // The archive is written into this empty in-memory source.
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
  Archive archive;
  archive.za = zip_open_from_source(source, ZIP_TRUNCATE, &error);
  if (!archive.za) throw std::runtime_error("cannot make a zip archive");
  // zip_close would otherwise release the source; this extra reference keeps it alive so the
  // written bytes can be read back.
  zip_source_keep(source);
  for (const auto& [name, contents] : entries) {
    // The buffers are borrowed from entries, which stay alive until zip_close compresses them.
    zip_source_t* data = zip_source_buffer(archive.za, contents.data(), contents.size(), 0);
    zip_int64_t index = zip_file_add(archive.za, name.c_str(), data, 0);
    zip_set_file_compression(archive.za, static_cast<zip_uint64_t>(index),
                             stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    // A fixed modification time makes the same entries produce the same bytes on every run.
    zip_file_set_mtime(archive.za, static_cast<zip_uint64_t>(index), 1600000000, 0);
  }
  if (zip_close(archive.za) != 0) throw std::runtime_error("cannot write a zip archive");
  // zip_close has already freed the handle, so it is cleared before Archive's destructor would
  // discard it again.
  archive.za = nullptr;
  zip_source_open(source);
  std::string out;
  char buffer[4096];
  // Reads the finished archive from the start in 4096-byte chunks until a read returns zero or an
  // error.
  for (zip_int64_t n; (n = zip_source_read(source, buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  zip_source_close(source);
  zip_source_free(source);
  return out;
}

// Maps each entry name to its method, uncompressed size and CRC. The data is read with
// ZIP_FL_COMPRESSED, so it stays in its stored form.
std::map<std::string, RawEntry> rawEntries(const std::string& package) {
  std::map<std::string, RawEntry> out;
  Archive archive;
  openPackage(archive, package);
  if (!archive.za) throw std::runtime_error("not a zip archive");
  zip_int64_t count = zip_get_num_entries(archive.za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_index(archive.za, static_cast<zip_uint64_t>(i), 0, &st);
    RawEntry& entry = out[st.name];
    entry.method = st.comp_method;
    entry.size = st.size;
    entry.crc = st.crc;
    zip_file_t* f = zip_fopen_index(archive.za, static_cast<zip_uint64_t>(i), ZIP_FL_COMPRESSED);
    char buffer[4096];
    for (zip_int64_t n; (n = zip_fread(f, buffer, sizeof buffer)) > 0;)
      entry.data.append(buffer, static_cast<std::size_t>(n));
    zip_fclose(f);
  }
  return out;
}

std::vector<std::string> entryNames(const std::string& package) {
  Archive archive;
  openPackage(archive, package);
  std::vector<std::string> names;
  // Unlike the other readers, a package that is not a zip archive gives an empty list instead of
  // an exception.
  if (!archive.za) return names;
  zip_int64_t count = zip_get_num_entries(archive.za, 0);
  for (zip_int64_t i = 0; i < count; ++i)
    names.emplace_back(zip_get_name(archive.za, static_cast<zip_uint64_t>(i), 0));
  return names;
}

std::vector<std::time_t> entryTimes(const std::string& package) {
  Archive archive;
  openPackage(archive, package);
  if (!archive.za) throw std::runtime_error("not a zip archive");
  std::vector<std::time_t> times;
  zip_int64_t count = zip_get_num_entries(archive.za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_index(archive.za, static_cast<zip_uint64_t>(i), 0, &st);
    // Times come in archive order, as the modification time libzip reports for each entry.
    times.push_back(st.mtime);
  }
  return times;
}

std::string part(const std::string& package, const std::string& name) {
  Archive archive;
  openPackage(archive, package);
  if (!archive.za) throw std::runtime_error("not a zip archive");
  zip_file_t* f = zip_fopen(archive.za, name.c_str(), 0);
  // A missing entry yields an empty string, the same as an entry that is empty.
  if (!f) return {};
  std::string out;
  char buffer[4096];
  for (zip_int64_t n; (n = zip_fread(f, buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  zip_fclose(f);
  return out;
}

// Counts matches that do not overlap by skipping the whole needle after each hit. For example "aa"
// occurs twice in "aaaa", where the one-step count in usualStyles would give three.
std::size_t occurrences(const std::string& text, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size()))
    ++n;
  return n;
}

namespace {

// A sheet of every cell type, with and without "r", in several formats, sizes and a merge, its
// selection in the active pane of a frozen view.
constexpr char kFirstSheet[] =
    R"(<sheetViews><sheetView workbookViewId="0">)"
    R"(<pane xSplit="1" ySplit="1" topLeftCell="B2" activePane="bottomRight" state="frozen"/>)"
    R"(<selection pane="topRight" activeCell="B1" sqref="B1"/>)"
    R"(<selection pane="bottomRight" activeCell="C3" activeCellId="1" sqref="A5 B3:D5"/>)"
    R"(</sheetView></sheetViews>)"
    R"(<sheetFormatPr defaultRowHeight="15" x14ac:dyDescent="0.25"/>)"
    R"(<cols><col min="2" max="3" width="10.7109375" customWidth="1"/>)"
    R"(<col min="5" max="5" width="13.7109375" hidden="1" customWidth="1"/></cols>)"
    R"(<sheetData>)"
    R"(<row r="1" spans="1:6"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1" t="s"><v>1</v></c>)"
    R"(<c r="C1"><v>12.5</v></c><c r="D1" t="b"><v>1</v></c><c r="E1" t="e"><v>#N/A</v></c>)"
    R"(<c r="F1" t="str"><f>"x"&amp;"y"</f><v>xy</v></c><c r="G1" t="s"><v>2</v></c></row>)"
    R"(<row r="2" ht="20.25" customHeight="1"><c r="A2" t="inlineStr"><is><r><t>H</t></r>)"
    R"(<r><rPr><vertAlign val="subscript"/><sz val="8"/></rPr><t>2</t></r><r><t>O</t></r></is></c>)"
    R"(<c t="n"><v>3</v></c></row>)"
    R"(<row><c><v>7</v></c><c r="C3"><v>9</v></c></row>)"
    R"(<row r="5" hidden="1"><c r="A5" t="d"><v>2023-01-01T12:00:00</v></c>)"
    R"(<c r="B5" s="2"><v>44927</v></c><c r="C5" s="3"><v>0.125</v></c></row>)"
    R"(<row r="6" ht="30"><c r="A6" s="1"/></row>)"
    R"(</sheetData><mergeCells count="1"><mergeCell ref="B3:D4"/></mergeCells>)"
    R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)";

}  // namespace

// Sheet one carries the cell mix, and the second sheet is empty but made active by activeTab 1.
// The extra xfs become indices 2 and 3: B5 uses built-in format 14, and C5 uses custom format 164
// with alignment.
SampleBook everyKindOfCell() {
  SampleBook book;
  book.sheets = {{"Data", kFirstSheet}, {"Second", "<sheetData/>"}};
  book.workbookHead = R"(<bookViews><workbookView activeTab="1"/></bookViews>)";
  book.styles = test::usualStyles(
      R"(<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
      R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0"><alignment horizontal="center" vertical="top" wrapText="1"/></xf>)",
      "", "", R"(<numFmt numFmtId="164" formatCode="0.0%"/>)");
  // Three strings: plain text, two runs whose second run is formatted and holds an escape, and a
  // text followed by phonetic elements.
  book.sharedStrings = {
      "<t>plain</t>",
      R"(<r><t xml:space="preserve">a </t></r><r><rPr><b/><i/><u val="double"/>)"
      R"(<vertAlign val="superscript"/><sz val="14"/><color rgb="FFFF0000"/><rFont val="Arial"/>)"
      R"(</rPr><t>b_x000D_c</t></r>)",
      R"(<t>tab_x0009_</t><rPh sb="0" eb="1"><t>ignored</t></rPh><phoneticPr fontId="1"/>)"};
  // Counts are given explicitly to match the three items above.
  book.sharedStringCounts = R"(count="3" uniqueCount="3")";
  return book;
}

}  // namespace gw::sheet::xlsx::test
