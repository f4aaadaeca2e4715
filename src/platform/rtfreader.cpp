/*
 * Reads a note's bytes into a QTextDocument: rtf::read clears the document and either runs Reader
 * over RTF or decodes the bytes as plain text. Reader makes one pass over the bytes, keeping a
 * stack of group states that '{' pushes as a copy of the enclosing one and '}' pops, so formatting
 * nests. keyword first checks the destination words, then hands every other word to the font
 * table, the colour table, the ListReader or the text handler, according to the group's
 * destination. Text characters gather into a run that shares one CharState; the run is inserted
 * with a cached QTextCharFormat whenever that state changes, at each paragraph end and at the end.
 * At each paragraph end the block gets its alignment and mark format, and ListReader decides which
 * list it joins.
 */
#include "platform/rtf.h"

#include "platform/ansi.h"
#include "platform/rtflists.h"
#include "platform/rtfwords.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using namespace rtf::reading;

// Where a group's text and words go; a nested group inherits it, and destination words change it
// for the rest of that group.
enum class Dest {
    text,       // the document's text
    skip,       // read over
    fonttable,
    colourtable,
    numbering,  // "\pn": paragraph numbering properties
    listtable,
    overridetable,
    itemtext,   // "\pntext", "\listtext": the number or bullet an item shows
    aside,      // headers, footers, footnotes and comments: left out
};

// The character properties a group carries; addtorun compares the whole struct to decide when a
// run must be flushed.
struct CharState
{
    int font = -1; // -1: the default font
    // 24 half points is 12 points.
    int halfpoints = 24; // RTF's own default size
    // Index into colours_; charformat turns 0, and any index outside the table, into black.
    int colour = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    bool hidden = false; // "\v": not shown, so not read

    bool operator==(const CharState &) const = default;
};

// Copied from the enclosing group on '{', so a '}' restores the outer group's properties just by
// popping.
struct GroupState
{
    Dest dest = Dest::text;
    CharState chars;
    int skipafterunicode = 1; // "\ucN"
    // Only the word right after "\*" sees it: keyword clears it on every word, and an unknown
    // starred word makes the group skip.
    bool starred = false;     // "\*" seen and no control word since
};

struct FontEntry
{
    QString name;
    // 0: the font names no code page of its own, so codepageof falls back to the document's.
    int codepage = 0;
};

// Single-use: it keeps a reference to the bytes, which must outlive it, and inserts at its cursor
// from the document's start onward.
class Reader
{
public:
    Reader(const QByteArray &data, QTextDocument &document) : data_(data), cursor_(&document)
    {
    }

    rtf::Dropped read()
    {
        const char *p = data_.constData();
        const qsizetype n = data_.size();
        // The bottom state is never popped (closegroup refuses to), so top() always has an
        // element.
        stack_.reserve(64);
        stack_.push_back(GroupState{});
        qsizetype pos = 0;
        while (pos < n) {
            const char c = p[pos];
            if (c == '{') {
                ++pos;
                opengroup();
            } else if (c == '}') {
                ++pos;
                closegroup();
            } else if (c == '\\') {
                pos = control(pos + 1);
            } else if (c == '\r' || c == '\n') {
                ++pos;
            } else {
                ++pos;
                textbyte(static_cast<unsigned char>(c));
            }
        }
        // Runs even when groups are left unclosed, so the last paragraph is always given its
        // formats.
        finish();
        return dropped_;
    }

private:
    GroupState &top() { return stack_.back(); }
    bool skipping() const { return overflow_ > 0 || stack_.back().dest == Dest::skip; }

    void opengroup()
    {
        pendingskip_ = 0;
        // Groups past the depth limit are only counted, so their closing braces are matched
        // without touching the stack and all their content is ignored.
        if (overflow_ > 0 || int(stack_.size()) >= rtf::maxdepth) {
            ++overflow_;
            return;
        }
        GroupState next = stack_.back();
        next.starred = false;
        stack_.push_back(next);
    }

    void closegroup()
    {
        pendingskip_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.size() == 1)
            return; // an unmatched "}"
        const GroupState &closed = stack_.back();
        // A font entry with no trailing ';' is still filed when its group closes.
        if (closed.dest == Dest::fonttable)
            endfontentry();
        // Depth 2 is the document's own "{\rtf1 ...}" group; its state decides the format of the
        // final paragraph mark.
        if (stack_.size() == 2 && closed.dest == Dest::text)
            closing_ = closed.chars; // the format at the document's end
        stack_.pop_back();
    }

    // Reads a control word or symbol starting after its backslash; returns
    // the position after it.
    qsizetype control(qsizetype pos)
    {
        const char *p = data_.constData();
        const qsizetype n = data_.size();
        if (pos >= n)
            return n;
        const char c = p[pos];
        if (!isletter(c))
            return symbol(pos);

        const qsizetype start = pos;
        while (pos < n && isletter(p[pos]))
            ++pos;
        // Longer words than any RTF defines are read over as unknown.
        const std::string_view word = pos - start <= 32 ? std::string_view(p + start, size_t(pos - start)) : std::string_view();
        bool hasparam = false;
        bool negative = false;
        qint64 value = 0;
        // A minus counts only before a digit, so in "\word-x" the '-' stays text.
        if (pos < n && p[pos] == '-' && pos + 1 < n && isdigit(p[pos + 1])) {
            negative = true;
            ++pos;
        }
        while (pos < n && isdigit(p[pos])) {
            hasparam = true;
            // Digits past this bound are consumed but no longer added, so huge numbers cannot
            // overflow.
            if (value < 100000000000LL)
                value = value * 10 + (p[pos] - '0');
            ++pos;
        }
        // The one space that delimits a control word belongs to the word and is not text.
        if (pos < n && p[pos] == ' ')
            ++pos;
        if (negative)
            value = -value;
        // Clamping to INT_MIN + 1 keeps a parameter from ever equalling INT_MIN, which fontnumber_
        // and the list reader's ids use for "none". Example: "\fs24 " gives word "fs", param 24;
        // "\b0" gives param 0.
        const int param = int(std::clamp<qint64>(value, INT_MIN + 1, INT_MAX));

        if (word == "bin") {
            // Binary data of `param` bytes, never read as text.
            const qsizetype length = hasparam && param > 0 ? param : 0;
            return std::min(n, pos + length);
        }
        keyword(word, hasparam, param);
        return pos;
    }

    qsizetype symbol(qsizetype pos)
    {
        const char *p = data_.constData();
        const qsizetype n = data_.size();
        const char c = p[pos];
        // "\'e9" passes byte 0xE9 to textbyte, marked as escaped so an escaped ';' in a font name
        // is kept as part of the name.
        if (c == '\'') {
            const int high = pos + 1 < n ? hexvalue(p[pos + 1]) : -1;
            const int low = pos + 2 < n ? hexvalue(p[pos + 2]) : -1;
            if (high < 0 || low < 0)
                return std::min(n, pos + 1);
            if (!skipping())
                textbyte(static_cast<unsigned char>(high * 16 + low), true);
            return pos + 3;
        }
        if (skipping()) {
            return pos + 1;
        }
        switch (c) {
        // Escaped backslash and braces are literal text.
        case '\\':
        case '{':
        case '}':
            textbyte(static_cast<unsigned char>(c));
            break;
        case '~':
            textchar(QChar(0x00A0));
            break;
        case '_':
            textchar(QChar(0x2011));
            break;
        case '*':
            top().starred = true;
            break;
        // A backslash before a line break is a paragraph, but only in document text.
        case '\r':
        case '\n':
            if (top().dest == Dest::text)
                paragraphmark();
            break;
        default: // "\-" optional hyphen, "\|", "\:" and unknown symbols
            break;
        }
        return pos + 1;
    }

    void keyword(std::string_view word, bool hasparam, int param)
    {
        GroupState &state = top();
        const bool starred = state.starred;
        state.starred = false;
        if (overflow_ > 0 || state.dest == Dest::skip)
            return;
        if (pendingskip_ > 0) {
            // A control word stands for one of the fallback characters after "\uN".
            --pendingskip_;
            return;
        }
        const auto found = words().find(word);
        const WordInfo info = found == words().end() ? WordInfo{Word::unknown} : found->second;
        const Word w = info.word;

        // Destinations first: they decide how the rest of the group is read.
        switch (w) {
        case Word::fonttbl:
            state.dest = Dest::fonttable;
            return;
        case Word::colortbl:
            state.dest = Dest::colourtable;
            colourset_ = false;
            return;
        case Word::pict:
            dropped_.pictures = true;
            state.dest = Dest::skip;
            return;
        case Word::object:
            dropped_.objects = true;
            state.dest = Dest::skip;
            return;
        case Word::pntext:
        case Word::listtext:
            // The number or bullet a paragraph shows. "\pntext" alone makes
            // the paragraph a list item; what the number is tells which.
            if (state.dest == Dest::text) {
                lists_.itemtextgroup(w == Word::pntext);
                state.dest = Dest::itemtext;
            } else {
                // An item's number nested in any other destination is not read at all.
                state.dest = Dest::skip;
            }
            return;
        case Word::pn:
            // Only a "\pn" in the text starts a paragraph's numbering afresh; elsewhere its words
            // are routed without resetting it.
            if (state.dest == Dest::text)
                lists_.numberinggroup();
            state.dest = Dest::numbering;
            return;
        case Word::listtable:
            state.dest = Dest::listtable;
            return;
        case Word::listoverridetable:
            state.dest = Dest::overridetable;
            return;
        case Word::aside:
            state.dest = Dest::aside;
            return;
        case Word::passthrough:
            return; // read as the text around it (a picture in it reports itself)
        case Word::skipped:
            state.dest = Dest::skip;
            return;
        default:
            if (starred) {
                state.dest = Dest::skip;
                return;
            }
            break;
        }

        // Every other word belongs to the group's destination.
        switch (state.dest) {
        case Dest::fonttable:
            fonttableword(w, param);
            return;
        case Dest::colourtable:
            colourtableword(w, param);
            return;
        case Dest::numbering:
            lists_.numberingword(info, param);
            return;
        case Dest::listtable:
            lists_.listtableword(w, param);
            return;
        case Dest::overridetable:
            lists_.overridetableword(w, param);
            return;
        case Dest::aside:
            // Only words that produce text count as dropped content; formatting words alone do
            // not.
            if (w == Word::u || w == Word::character)
                dropped_.asides = true;
            return;
        case Dest::text:
            textword(info, hasparam, param);
            return;
        case Dest::itemtext:
        case Dest::skip:
            return;
        }
    }

    void fonttableword(Word w, int param)
    {
        switch (w) {
        case Word::f:
            // A new "\f" files the entry read so far, even if no ';' closed it.
            endfontentry();
            fontnumber_ = param;
            fontentry_ = FontEntry{};
            break;
        case Word::fcharset:
            // "\cpg" below may override the code page the character set implies.
            fontentry_.codepage = codepageofcharset(param);
            break;
        case Word::cpg:
            if (param > 0 && param < 100000)
                fontentry_.codepage = param;
            break;
        case Word::u:
            if (fontnumber_ != INT_MIN && fontentry_.name.size() < 256 && (param & 0xFFFF) >= 0x20)
                fontentry_.name += unicodechar(param);
            pendingskip_ = top().skipafterunicode;
            break;
        default:
            break;
        }
    }

    // Only the first entry for a number with a non-empty name is kept; an unnamed font leaves text
    // in it on rtf::defaultfamily.
    void endfontentry()
    {
        if (fontnumber_ == INT_MIN)
            return;
        QString name = fontentry_.name.trimmed();
        if (!name.isEmpty() && !fonts_.count(fontnumber_))
            fonts_[fontnumber_] = FontEntry{name, fontentry_.codepage};
        fontnumber_ = INT_MIN;
        fontentry_ = FontEntry{};
    }

    void colourtableword(Word w, int param)
    {
        // Components are clamped to 0..255; textbyte files the colour at the next ';'.
        const int v = std::clamp(param, 0, 255);
        if (w == Word::red)
            red_ = v;
        else if (w == Word::green)
            green_ = v;
        else if (w == Word::blue)
            blue_ = v;
        else
            return;
        colourset_ = true;
    }

    void textword(WordInfo info, bool hasparam, int param)
    {
        const Word w = info.word;
        GroupState &state = top();
        CharState &chars = state.chars;
        // "\b" and "\b1" turn bold on, "\b0" turns it off; the same holds for each toggle.
        const bool on = !hasparam || param != 0;
        switch (w) {
        case Word::par:
            paragraphmark();
            break;
        case Word::line:
            textchar(QChar::LineSeparator);
            break;
        case Word::tab:
            textchar(QChar('\t'));
            break;
        case Word::u:
            for (QChar ch : unicodechar(param))
                textchar(ch);
            pendingskip_ = state.skipafterunicode;
            break;
        case Word::uc:
            state.skipafterunicode = std::clamp(param, 0, 16);
            break;
        case Word::plain:
            // Back to the defaults, including font -1 (the "\deff" font).
            chars = CharState{};
            break;
        case Word::b:
            chars.bold = on;
            break;
        case Word::i:
            chars.italic = on;
            break;
        case Word::ul:
            chars.underline = on;
            break;
        case Word::ulnone:
            chars.underline = false;
            break;
        case Word::strike:
            chars.strike = on;
            break;
        case Word::hidden:
            chars.hidden = on;
            break;
        case Word::f:
            // A number the font table did not name falls back to the default font.
            chars.font = fonts_.count(param) ? param : -1;
            break;
        case Word::deff:
            deffont_ = param;
            break;
        case Word::fs:
            // Out-of-range sizes and "\fs" without a number leave the size unchanged.
            if (hasparam && param >= 2 && param <= rtf::maxhalfpoints)
                chars.halfpoints = param;
            break;
        case Word::cf:
            chars.colour = param > 0 && param < qsizetype(colours_.size()) ? param : 0;
            break;
        case Word::ansicpg:
            if (param > 0 && param < 100000)
                documentcodepage_ = param;
            break;
        case Word::pard:
            // Alignment is reader-wide, not per group: it lasts across paragraphs until "\pard" or
            // another "\q" word.
            alignment_ = Qt::AlignLeft;
            lists_.pard();
            break;
        case Word::ql:
            alignment_ = Qt::AlignLeft;
            break;
        case Word::qc:
            alignment_ = Qt::AlignHCenter;
            break;
        case Word::qr:
            alignment_ = Qt::AlignRight;
            break;
        case Word::qj:
            alignment_ = Qt::AlignJustify;
            break;
        case Word::ls:
            lists_.ls(param);
            break;
        case Word::ilvl:
            lists_.ilvl(param);
            break;
        case Word::table:
            dropped_.tables = true;
            break;
        case Word::cell:
            dropped_.tables = true;
            // The tab separating cells is added only before the next text, so a row's last cell
            // leaves no trailing tab.
            pendingcell_ = true;
            break;
        case Word::row:
            pendingcell_ = false;
            endparagraph();
            break;
        case Word::character:
            textchar(QChar(info.character));
            break;
        default:
            break;
        }
    }

    // The text of "\uN": N is a signed 16-bit unit. Halves of a surrogate
    // pair are joined; a lone half and non-characters become U+FFFD.
    QString unicodechar(int param)
    {
        const char16_t unit = char16_t(param & 0xFFFF);
        QString out;
        if (QChar::isHighSurrogate(unit)) {
            if (highsurrogate_)
                out += QChar(QChar::ReplacementCharacter);
            highsurrogate_ = unit;
            return out;
        }
        if (QChar::isLowSurrogate(unit)) {
            if (highsurrogate_) {
                out += QChar(highsurrogate_);
                out += QChar(unit);
                highsurrogate_ = 0;
            } else {
                out += QChar(QChar::ReplacementCharacter);
            }
            return out;
        }
        if (highsurrogate_) {
            out += QChar(QChar::ReplacementCharacter);
            highsurrogate_ = 0;
        }
        out += (unit == 0xFFFF || unit == 0xFFFE) ? QChar(QChar::ReplacementCharacter) : QChar(unit);
        return out;
    }

    void textbyte(unsigned char byte, bool escaped = false)
    {
        if (pendingskip_ > 0) {
            --pendingskip_;
            return;
        }
        GroupState &state = top();
        if (overflow_ > 0 || state.dest == Dest::skip || state.dest == Dest::numbering)
            return;
        if (state.dest == Dest::colourtable) {
            if (byte == ';') {
                // A ';' with no component before it, such as the table's usual first entry, files
                // an invalid colour, which charformat shows as black.
                colours_.push_back(colourset_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colourset_ = false;
            }
            return;
        }
        if (state.dest == Dest::fonttable) {
            // Only an unescaped ';' ends the entry; control bytes are left out of names, and other
            // bytes are decoded in the entry's code page, else the document's.
            if (byte == ';' && !escaped)
                endfontentry();
            else if (fontnumber_ != INT_MIN && fontentry_.name.size() < 256 && byte >= 0x20)
                fontentry_.name += codepages_.charof(codepageof(fontentry_.codepage), byte);
            return;
        }
        if (state.dest == Dest::aside) {
            // Any printable, non-blank byte in an aside means content is being left out.
            if (byte > 0x20)
                dropped_.asides = true;
            return;
        }
        // ASCII is taken as it is; higher bytes are decoded in the code page of the current font,
        // else the document's.
        const QChar ch =
            byte < 0x80 ? QChar(byte) : codepages_.charof(codepageof(fontcodepage(state.chars.font)), byte);
        if (state.dest == Dest::itemtext) {
            // The number an item shows goes to the list reader to tell its numbering, not into the
            // document.
            lists_.itemtextchar(ch);
            return;
        }
        textchar(ch);
    }

    int codepageof(int fontcodepage) const { return fontcodepage ? fontcodepage : documentcodepage_; }

    int fontcodepage(int font) const
    {
        // Font -1 means the "\deff" font; a font missing from the table gives 0, so the document's
        // code page applies.
        const int f = font >= 0 ? font : deffont_;
        auto it = fonts_.find(f);
        return it == fonts_.end() ? 0 : it->second.codepage;
    }

    void textchar(QChar ch)
    {
        if (top().dest != Dest::text || overflow_ > 0)
            return;
        if (top().chars.hidden) {
            dropped_.hidden = true;
            return;
        }
        // A high half still waiting for its pair when another character comes becomes U+FFFD
        // before it; it is cleared first, so the nested call does not repeat this.
        if (highsurrogate_ && !ch.isLowSurrogate()) {
            highsurrogate_ = 0;
            textchar(QChar(QChar::ReplacementCharacter));
        }
        const char16_t u = ch.unicode();
        if (u == QChar::ParagraphSeparator) {
            endparagraph();
            return;
        }
        // Control characters and object places would put into the document
        // what no RTF of ours can say.
        if ((u < 0x20 && u != '\t') || u == 0x7F || u == QChar::ObjectReplacementCharacter)
            return;
        // The separator owed after a table cell goes before the next visible text in the same run.
        if (pendingcell_) {
            pendingcell_ = false;
            addtorun(QChar('\t'));
        }
        addtorun(ch);
    }

    void addtorun(QChar ch)
    {
        if (!run_.isEmpty() && runchars_ != top().chars)
            flush();
        if (run_.isEmpty())
            runchars_ = top().chars;
        run_ += ch;
    }

    QTextCharFormat charformat(const CharState &chars)
    {
        // The four toggles are packed as bits: bold and underline give 1 | 4 = 5. Hidden is left
        // out because hidden text never reaches a run.
        const FormatKey key{chars.font, chars.halfpoints, chars.colour,
                            int(chars.bold) | int(chars.italic) << 1 | int(chars.underline) << 2 |
                                int(chars.strike) << 3};
        auto it = formats_.find(key);
        if (it != formats_.end())
            return it->second;
        QTextCharFormat f;
        const int font = chars.font >= 0 ? chars.font : deffont_;
        auto entry = fonts_.find(font);
        // A font number missing from the table gets rtf::defaultfamily, so every fragment carries
        // an explicit family, size and colour.
        f.setFontFamilies(QStringList{entry != fonts_.end() ? entry->second.name : rtf::defaultfamily});
        f.setFontPointSize(chars.halfpoints / 2.0);
        const QColor colour = chars.colour > 0 && chars.colour < qsizetype(colours_.size())
                                  ? colours_[size_t(chars.colour)]
                                  : QColor();
        f.setForeground(colour.isValid() ? colour : QColor(Qt::black));
        f.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(chars.italic);
        f.setFontUnderline(chars.underline);
        f.setFontStrikeOut(chars.strike);
        formats_.emplace(key, f);
        return f;
    }

    void flush()
    {
        if (run_.isEmpty())
            return;
        // The run goes in at the cursor, which is then after it.
        cursor_.insertText(run_, charformat(runchars_));
        run_.clear();
    }

    // "\par": a hidden one joins its paragraph to the next, as word
    // processors show it.
    void paragraphmark()
    {
        if (top().chars.hidden) {
            dropped_.hidden = true;
            return;
        }
        endparagraph();
    }

    void endparagraph()
    {
        // The run goes into the block first, so the block's properties are set after all of its
        // text.
        flush();
        pendingcell_ = false;
        closeblock(top().chars);
        // The new block starts with empty formats; the next closeblock replaces them.
        cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
    }

    // Gives the current block its paragraph properties and the format of its
    // paragraph mark. `last`: the paragraph after the last "\par".
    void closeblock(const CharState &mark, bool last = false)
    {
        QTextBlockFormat block;
        block.setAlignment(alignment_);
        // The block format is replaced before the list reader runs, since replacing it afterwards
        // would take the block out of the list it just joined.
        cursor_.setBlockFormat(block);
        cursor_.setBlockCharFormat(charformat(mark));
        lists_.endparagraph(cursor_, last);
    }

    void finish()
    {
        flush();
        // The last paragraph has no "\par" after it: its mark takes the format the document's
        // group closed with, else the current one, and `last` lets the list reader leave an empty
        // trailing paragraph out of a list.
        closeblock(closing_ ? *closing_ : top().chars, true);
        dropped_.liststarts = lists_.startslost();
    }

    static bool isletter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isdigit(char c) { return c >= '0' && c <= '9'; }
    static int hexvalue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    const QByteArray &data_;
    QTextCursor cursor_;
    std::vector<GroupState> stack_;
    int overflow_ = 0; // groups opened beyond maxdepth and not yet closed
    int pendingskip_ = 0; // fallback characters after "\uN" still to skip
    char16_t highsurrogate_ = 0;
    rtf::Dropped dropped_;

    std::map<int, FontEntry> fonts_;
    // INT_MIN while no "\f" entry is open.
    int fontnumber_ = INT_MIN;
    FontEntry fontentry_;
    // "\deff": the font that font -1 stands for.
    int deffont_ = 0;
    int documentcodepage_ = 1252; // RTF's own, until "\ansicpg" names another
    CodePages codepages_;

    // Indexed by "\cf"; entry 0 is the table's first.
    std::vector<QColor> colours_;
    // Components of the colour table entry being read.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourset_ = false;

    Qt::Alignment alignment_ = Qt::AlignLeft;
    ListReader lists_;
    // Set by "\cell": a tab is owed before the next text of the row.
    bool pendingcell_ = false;

    // Text not yet inserted, all in runchars_.
    QString run_;
    CharState runchars_;
    // Empty when the document's outer group is never closed.
    std::optional<CharState> closing_;
    using FormatKey = std::array<int, 4>;
    // One format per font, size, colour and toggles, built once.
    std::map<FormatKey, QTextCharFormat> formats_;
};

bool isrtf(const QByteArray &data)
{
    qsizetype i = 0;
    // Blanks and line breaks before "{\rtf" are allowed; the match itself is case-sensitive.
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

void readplain(const QByteArray &data, QTextDocument &document)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // UTF-8 first; on any decoding error the whole input is decoded again with ansi::decode.
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = ansi::decode(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CR LF and lone CR both become '\n', which insertText turns into new paragraphs.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    // What the RTF reader keeps out of a document, so both roads give the same.
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != '\t' && u != '\n') || u == 0x7F || u == QChar::ObjectReplacementCharacter;
    });
    QTextCursor cursor(&document);
    cursor.setBlockCharFormat(rtf::defaultformat());
    cursor.insertText(text, rtf::defaultformat());
}

} // namespace

namespace rtf {

Dropped read(const QByteArray &data, QTextDocument &document)
{
    // Turning undo off while loading keeps the load itself from becoming an undo step.
    document.setUndoRedoEnabled(false);
    document.clear();
    document.setDefaultFont(defaultfont());
    Dropped dropped;
    if (isrtf(data))
        dropped = Reader(data, document).read();
    else
        readplain(data, document);
    document.setUndoRedoEnabled(true);
    return dropped;
}

} // namespace rtf
