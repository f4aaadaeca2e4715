#pragma once
// The RTF reader's lists: the list table, each paragraph's numbering, and
// the lists of the document its items go on.

#include "platform/rtfwords.h"

#include <QString>
#include <QTextCursor>

#include <climits>
#include <map>
#include <utility>
#include <vector>

class QTextList;

namespace rtf::reading {

class ListReader
{
public:
    // The words of the list table, of its override table and of a "\pn" group.
    void listtableword(Word w, int param);
    void overridetableword(Word w, int param);
    void numberingword(const WordInfo &info, int param);

    // A paragraph's words: a "\pn" group, a "\pntext" or "\listtext"
    // group and its text, "\pard", "\ls" and "\ilvl".
    void numberinggroup();
    void itemtextgroup(bool pntext);
    void itemtextchar(QChar ch);
    void pard();
    void ls(int param);
    void ilvl(int param);

    // At a paragraph's end: makes the cursor's block an item of its list
    // when it is one. `last`: the paragraph after the last "\par".
    void endparagraph(QTextCursor &cursor, bool last);

    // Whether a numbered item got another number than the one it shows or
    // its list starts at: lists here always count from 1.
    bool startslost() const { return startslost_; }

private:
    static constexpr int maxlistlevels = 9;

    struct Level
    {
        Numbering numbering = Numbering::decimal;
        int start = 1; // "\levelstartat"
    };

    Numbering paragraphnumbering() const;
    // The number the paragraph's list starts at, as its list says.
    int paragraphstart() const;
    // The list table's level of the paragraph's "\ls" and "\ilvl"; none
    // when the table does not say.
    const Level *paragraphlevel() const;
    void placeinlist(QTextCursor &cursor, Numbering numbering);
    QTextList *numberedlist(Numbering numbering, int count, const QTextList *preferred);

    // Lists: what the paragraph's "\pn" says (until "\pard"), whether it
    // has a "\pntext", its "\ls" and "\ilvl", and the text its number shows.
    Numbering pnnumbering_ = Numbering::none;
    int pnstart_ = 1;
    bool pntextseen_ = false;
    bool listwords_ = false; // "\pntext", "\listtext", "\pn" or "\ls" since the last paragraph
    int ls_ = 0;
    int ilvl_ = 0;
    QString itemtext_;
    // The list table: each list's levels by list id, the list being read,
    // and the lists "\ls" numbers stand for.
    std::map<int, std::vector<Level>> lists_;
    std::vector<Level> listlevels_;
    int listid_ = INT_MIN;
    std::map<int, int> overrides_;
    int overrideid_ = INT_MIN;
    int overridels_ = 0;
    // Numbered lists by numbering and item count, the latest last.
    std::map<std::pair<int, int>, std::vector<QTextList *>> numberedlists_;
    // The list the items of each "\ls" went on last.
    std::map<int, QTextList *> lslists_;
    bool startslost_ = false;
};

} // namespace rtf::reading
