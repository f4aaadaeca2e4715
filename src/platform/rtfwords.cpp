/*
 * Holds the RTF reader's lookups: control word names mapped to what the reader does with them, the
 * character each byte stands for in a code page, and the list numbering helpers that turn a
 * level's number format into a `Numbering`, an item's shown text back into its number, and a
 * font's character set into a code page. `words()` builds its table once and then shares it.
 * `CodePages` builds each code page's 256-character table on first use and keeps it for later
 * calls. `itemnumber` needs the `Numbering` that `numberingoflevel` or the "\pn" style words gave.
 */
#include "platform/rtfwords.h"

#include "platform/ansi.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace rtf::reading {

const std::unordered_map<std::string_view, WordInfo> &words()
{
    // A function-local static, so the lambda runs once, on the first call, and C++ makes that
    // first initialization thread-safe. Keys are string_views of string literals, which live for
    // the whole program, so they never dangle.
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t;
        for (std::string_view w :
             {"stylesheet", "info",
              "xe", "tc", "txe", "rxe", "fldinst", "pntxta",
              "pntxtb", "nonshppict", "revtbl", "upr", "template", "atnid", "atnauthor", "atndate", "atnref",
              "atrfstart", "atrfend", "private", "bkmkstart", "bkmkend",
              "rsidtbl", "generator", "themedata", "colorschememapping", "latentstyles", "datastore",
              "xmlnstbl", "filetbl", "pgdsctbl", "comment", "title", "subject", "author", "operator",
              "keywords", "doccomm", "company", "objdata", "objclass", "fontemb", "fontfile", "falt",
              "panose", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "userprops",
              "pnseclvl", "nesttableprops", "nonesttables", "shpinst", "shprslt"})
            t[w] = {Word::skipped};
        for (std::string_view w : {"shppict", "fldrslt", "field"})
            t[w] = {Word::passthrough};
        for (std::string_view w : {"object", "shp", "do", "shpgrp"})
            t[w] = {Word::object};
        for (std::string_view w : {"ul", "uld", "uldb", "ulw", "ulth", "uldash", "ulwave", "uldashd", "uldashdd"})
            t[w] = {Word::ul};
        for (std::string_view w : {"par", "sect", "page"})
            t[w] = {Word::par};
        for (std::string_view w : {"header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
                                   "footerf", "footnote", "annotation"})
            t[w] = {Word::aside};
        t["pnlvlblt"] = {Word::pnbullet};
        t["pnlvlbody"] = {Word::pnnumbered};
        t["pnlvl"] = {Word::pnnumbered};
        t["pnlvlcont"] = {Word::pncontinued};
        // Style words keep `character` at 0 and carry their `Numbering`; cardinal and ordinal
        // words all count in decimal.
        for (std::string_view w : {"pndec", "pncard", "pnord", "pnordt"})
            t[w] = {Word::pnstyle, 0, Numbering::decimal};
        t["pnlcltr"] = {Word::pnstyle, 0, Numbering::loweralpha};
        t["pnucltr"] = {Word::pnstyle, 0, Numbering::upperalpha};
        t["pnlcrm"] = {Word::pnstyle, 0, Numbering::lowerroman};
        t["pnucrm"] = {Word::pnstyle, 0, Numbering::upperroman};
        t["listtable"] = {Word::listtable};
        t["listoverridetable"] = {Word::listoverridetable};
        t["listtext"] = {Word::listtext};
        t["list"] = {Word::list};
        t["listlevel"] = {Word::listlevel};
        t["levelnfc"] = {Word::levelnfc};
        t["levelnfcn"] = {Word::levelnfc};
        t["levelstartat"] = {Word::levelstartat};
        t["pnstart"] = {Word::pnstart};
        t["listid"] = {Word::listid};
        t["listoverride"] = {Word::listoverride};
        t["ilvl"] = {Word::ilvl};
        t["v"] = {Word::hidden};
        for (std::string_view w : {"trowd", "intbl"})
            t[w] = {Word::table};
        for (std::string_view w : {"cell", "nestcell"})
            t[w] = {Word::cell};
        for (std::string_view w : {"row", "nestrow"})
            t[w] = {Word::row};
        t["fonttbl"] = {Word::fonttbl};
        t["colortbl"] = {Word::colortbl};
        t["pict"] = {Word::pict};
        t["pntext"] = {Word::pntext};
        t["pn"] = {Word::pn};
        t["f"] = {Word::f};
        t["fcharset"] = {Word::fcharset};
        t["cpg"] = {Word::cpg};
        t["red"] = {Word::red};
        t["green"] = {Word::green};
        t["blue"] = {Word::blue};
        t["line"] = {Word::line};
        t["tab"] = {Word::tab};
        t["u"] = {Word::u};
        t["uc"] = {Word::uc};
        t["plain"] = {Word::plain};
        t["b"] = {Word::b};
        t["i"] = {Word::i};
        t["ulnone"] = {Word::ulnone};
        t["strike"] = {Word::strike};
        t["striked"] = {Word::strike};
        t["deff"] = {Word::deff};
        t["fs"] = {Word::fs};
        t["cf"] = {Word::cf};
        t["ansicpg"] = {Word::ansicpg};
        t["pard"] = {Word::pard};
        t["ql"] = {Word::ql};
        t["qc"] = {Word::qc};
        t["qr"] = {Word::qr};
        t["qj"] = {Word::qj};
        t["ls"] = {Word::ls};
        // Character words carry the UTF-16 code unit they stand for, so "\emdash" gives U+2014.
        t["emdash"] = {Word::character, 0x2014};
        t["endash"] = {Word::character, 0x2013};
        t["bullet"] = {Word::character, 0x2022};
        t["lquote"] = {Word::character, 0x2018};
        t["rquote"] = {Word::character, 0x2019};
        t["ldblquote"] = {Word::character, 0x201C};
        t["rdblquote"] = {Word::character, 0x201D};
        return t;
    }();
    return table;
}

namespace {

// windows-1252 from 0x80 to 0x9F (Latin-1 elsewhere), for a Qt that knows
// no code pages of its own: the code page RTF reads when a file names none.
constexpr char16_t windows1252high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar windows1252(unsigned char byte)
{
    // Bytes 0x80 to 0x9F index the table from 0, so 0x80 reads entry 0, U+20AC. Every other byte
    // is its own Latin-1 code point.
    return byte >= 0x80 && byte < 0xA0 ? QChar(windows1252high[byte - 0x80]) : QChar(byte);
}

} // namespace

const QChar &CodePages::charof(int codepage, unsigned char byte)
{
    // operator[] inserts a null pointer for a code page not seen yet, so only the first call per
    // code page fills a table. The returned reference stays valid because map nodes and the heap
    // array never move.
    auto &table = tables_[codepage];
    if (!table) {
        table = std::make_unique<std::array<QChar, 256>>();
        QStringDecoder decoder;
        // No decoder is made for 1250, which leaves it invalid, so that code page is exactly
        // `ansi::charof`. A "windows-N" name that Qt does not know also gives an invalid decoder,
        // and the fallback characters stay.
        if (codepage != 1250)
            decoder = QStringDecoder(QByteArray("windows-" + QByteArray::number(codepage)).constData());
        for (int b = 0; b < 256; ++b) {
            // The fallback: the local windows-1252 table for 1252, `ansi::charof` for any other
            // code page.
            QChar c = codepage == 1252 ? windows1252(static_cast<unsigned char>(b))
                                       : ansi::charof(static_cast<unsigned char>(b));
            if (decoder.isValid()) {
                const char byte = char(b);
                const QString s = decoder.decode(QByteArrayView(&byte, 1));
                // A byte that decodes to no character, to more than one, or with an error keeps
                // its fallback.
                if (s.size() == 1 && !decoder.hasError())
                    c = s.at(0);
                // Reset after each byte so an error or partial sequence left by one byte cannot
                // change how the next decodes.
                decoder.resetState();
            }
            (*table)[b] = c;
        }
    }
    return (*table)[byte];
}

// For example, nfc 0 (arabic) and any code not listed give decimal, and 23 or 255 give a bullet.
Numbering numberingoflevel(int nfc)
{
    switch (nfc) {
    case 1:
        return Numbering::upperroman;
    case 2:
        return Numbering::lowerroman;
    case 3:
        return Numbering::upperalpha;
    case 4:
        return Numbering::loweralpha;
    case 23:  // a bullet
    case 255: // no number
        return Numbering::bullet;
    default: // arabic, ordinals, leading zeros and the numbers of other scripts
        return Numbering::decimal;
    }
}

namespace {

// Checked before each step, so the largest value reached, 1000000 × 10 + 9, stays well inside int.
constexpr int largestnumber = 1000000; // far beyond any list, and no overflow

int romanvalue(QChar c)
{
    // Case-insensitive. The 0 for any other character makes `itemnumber` reject the whole run.
    switch (c.toLower().unicode()) {
    case u'i':
        return 1;
    case u'v':
        return 5;
    case u'x':
        return 10;
    case u'l':
        return 50;
    case u'c':
        return 100;
    case u'd':
        return 500;
    case u'm':
        return 1000;
    default:
        return 0;
    }
}

} // namespace

int itemnumber(QStringView text, Numbering numbering)
{
    // First skip trailing punctuation, then walk back over the run. "1.2." ends at the "2" and
    // gives run "2", and "(c)" gives "c".
    qsizetype end = text.size();
    while (end > 0 && !text[end - 1].isLetterOrNumber())
        --end;
    qsizetype start = end;
    while (start > 0 && text[start - 1].isLetterOrNumber())
        --start;
    const QStringView run = text.sliced(start, end - start);
    // Runs longer than 16 characters are refused, which bounds every loop below.
    if (run.isEmpty() || run.size() > 16)
        return 0;

    int number = 0;
    switch (numbering) {
    case Numbering::decimal:
        for (QChar c : run) {
            // "12" reads 1, then 1 × 10 + 2 = 12. Any non-digit, such as the letters of "iv" read
            // as decimal, gives 0.
            if (c < u'0' || c > u'9' || number > largestnumber)
                return 0;
            number = number * 10 + (c.unicode() - u'0');
        }
        break;
    case Numbering::loweralpha:
    case Numbering::upperalpha:
        // a to z, then aa, ab, ...: letters counted from 1, without a zero.
        for (QChar c : run) {
            const char16_t l = c.toLower().unicode();
            // Letters count in base 26 without a zero digit: "z" is 26, and "aa" is 1 × 26 + 1 =
            // 27.
            if (l < u'a' || l > u'z' || number > largestnumber / 26)
                return 0;
            number = number * 26 + (l - u'a' + 1);
        }
        break;
    case Numbering::lowerroman:
    case Numbering::upperroman:
        for (qsizetype k = 0; k < run.size(); ++k) {
            const int v = romanvalue(run[k]);
            if (v == 0)
                return 0;
            // A value smaller than the one after it is subtracted. "xiv" gives 10 − 1 + 5 = 14.
            const int next = k + 1 < run.size() ? romanvalue(run[k + 1]) : 0;
            number += next > v ? -v : v;
        }
        break;
    case Numbering::none:
    case Numbering::bullet:
        return 0;
    }
    // A sum of zero or one above the limit means no number, and the result is 0.
    return number > 0 && number <= largestnumber ? number : 0;
}

// Charsets 0, 1 and 2 all read as 1252, and 238 reads as 1250. Any other charset gives 0, so the
// caller falls back to the document's "\ansicpg".
int codepageofcharset(int charset)
{
    switch (charset) {
    case 0:
    case 1:
    case 2:
        return 1252;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 238:
        return 1250;
    default:
        return 0; // the document's code page
    }
}

} // namespace rtf::reading
