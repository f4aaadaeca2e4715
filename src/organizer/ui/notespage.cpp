/*
 * Shows a category's notes next to the category list, and keeps that list matched to the files in
 * the notes folder. CategoryPage runs the categories and calls back through contentrefusal,
 * renamecontent, deletecontent, categorychosen and otherchange. This page answers each callback by
 * listing, checking, renaming or deleting note files with the functions of organizer/notes.h. Each
 * note button asks for a name with a shared check and changes the folder. It then refills or edits
 * the list, and countmemos announces the change through db_.tell.
 */
#include "organizer/ui/notespage.h"

#include "database/settings.h"
#include "organizer/notes.h"
#include "platform/hashtext.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "widgets/language.h"
#include "widgets/ui/framedbox.h"
#include "widgets/ui/translation.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

NotesPage::NotesPage(Database &db, Settings &settings, Clock &clock, NameAsker askname, NoteOpener builtineditor,
                     QWidget *parent)
    : CategoryPage(db, settings, clock, std::move(askname), parent,
                   {"ListBox3", "BitBtn27", "BitBtn35", "BitBtn36", dbfile::memocategories,
                    &Database::memocategories, true, deletecategoryquestion}),
      builtineditor_(std::move(builtineditor))
{
    auto *page = pagelayout<QHBoxLayout>();
    // The categories get stretch 1 and buildnotes adds the notes with stretch 2, so the notes take
    // about two thirds of the width.
    buildcategories(page, 1);
    buildnotes(page);
}

void NotesPage::buildnotes(QBoxLayout *page)
{
    auto *right = new QVBoxLayout;
    auto *box = new FramedBox(this);
    auto *inside = box->insidelayout<QVBoxLayout>();
    inside->addWidget(captionlabel(QStringLiteral("Notes:"), box));
    memoslistbox = new QListWidget(box);
    memoslistbox->setObjectName(QStringLiteral("memoslistbox"));
    memoslistbox->setFrameShape(QFrame::NoFrame);
    memoslistbox->setUniformItemSizes(true);
    // The filter lets eventFilter turn keys on the list into opening or deleting a note.
    memoslistbox->installEventFilter(this);
    inside->addWidget(memoslistbox);
    right->addWidget(box, 1);

    auto *buttons = new QHBoxLayout;
    BitBtn40 = namedbutton("BitBtn40", QStringLiteral("New"), this);
    BitBtn38 = namedbutton("BitBtn38", QStringLiteral("Rename"), this);
    BitBtn41 = namedbutton("BitBtn41", QStringLiteral("Delete"), this);
    buttons->addWidget(BitBtn40);
    buttons->addWidget(BitBtn38);
    buttons->addWidget(BitBtn41);
    buttons->addStretch(1);
    right->addLayout(buttons);
    page->addLayout(right, 2);

    connect(memoslistbox, &QListWidget::itemDoubleClicked, this, &NotesPage::memoslistboxDblClick);
    connect(BitBtn40, &QPushButton::clicked, this, &NotesPage::BitBtn40Click);
    connect(BitBtn38, &QPushButton::clicked, this, &NotesPage::BitBtn38Click);
    connect(BitBtn41, &QPushButton::clicked, this, &NotesPage::BitBtn41Click);
}

QString NotesPage::memosfolder() const
{
    return db_.path(dbfolder::memos);
}

QString NotesPage::memofilename(const QString &name) const
{
    return ::memofilename(memosfolder(), selectedcategory(), name);
}

QStringList NotesPage::categorynotes(const QString &category) const
{
    // Reads the folder again on every call, so the names follow files that changed on disk since
    // the last fill.
    return notesof(notefiles(memosfolder()), category, usercategories());
}

QStringList NotesPage::noterows() const
{
    QStringList rows;
    for (int i = 0; i < memoslistbox->count(); ++i)
        rows << memoslistbox->item(i)->text();
    return rows;
}

void NotesPage::fillnotes(const QString &select)
{
    const QStringList names = categorynotes(selectedcategory());
    // Blocks the list's signals so that clearing, refilling and choosing a row do not trigger
    // handlers halfway through.
    const QSignalBlocker quiet(memoslistbox);
    memoslistbox->clear();
    memoslistbox->addItems(names);
    // With names ["a","b","c"], select "b" gives row 1. An empty or absent select falls back to
    // row 0, and an empty list leaves no current row.
    const qsizetype row = select.isEmpty() ? -1 : names.indexOf(select);
    if (row >= 0)
        memoslistbox->setCurrentRow(int(row));
    else if (!names.isEmpty())
        memoslistbox->setCurrentRow(0);
}

void NotesPage::countmemos()
{
    // The database hears of the change while an OwnChange for this page is alive.
    const OwnChange own(*this);
    db_.tell(DbKind::notes);
}

void NotesPage::ListBox3Click()
{
    fillnotes(QString());
}

void NotesPage::openmemo(const QString &path, const QString &name)
{
    // Setting 0 means the built-in editor, with a caption such as "Shopping - " followed by the
    // translated built-in editor name. Any other number goes to openexternal together with the
    // external editor setting.
    const int choice = settings_.number(Setting::memoedit);
    if (choice == 0) {
        builtineditor_(path, name + QStringLiteral(" - ") +
                                 currentlanguage().lookup(QStringLiteral("ComboBoxes"), builtineditor));
        return;
    }
    // The desktop's opener says only when it ends whether a program took
    // the note; the window goes on meanwhile.
    openexternal(choice, settings_.text(Setting::extedit), path, this, [](bool opened) {
        if (!opened)
            trans_messagebox(openfailed, QStringLiteral("Error"), mb::iconerror);
    });
}

void NotesPage::memoslistboxDblClick()
{
    const QListWidgetItem *item = memoslistbox->currentItem();
    // A current item need not be selected (the delete handler sets row -1), so an unselected one
    // opens nothing.
    if (!item || !item->isSelected())
        return;
    const QString name = item->text();
    openmemo(memofilename(name), name);
}

void NotesPage::reportnote(NoteResult result, const QString &failure)
{
    switch (result) {
    case NoteResult::done: break;
    case NoteResult::exists: trans_messagebox(noteexists, QStringLiteral("Error"), mb::iconerror); break;
    case NoteResult::badcharacters:
        trans_messagebox(forbiddennamemessage, QStringLiteral("Error"), mb::iconerror);
        break;
    case NoteResult::toolong: trans_messagebox(toolongnamemessage, QStringLiteral("Error"), mb::iconerror); break;
    case NoteResult::failed: trans_messagebox(failure, QStringLiteral("Error"), mb::iconerror); break;
    }
}

NameCheck NotesPage::notenamecheck(const QString &old) const
{
    // Empty or unchanged names pass here because the callers stop on those themselves. A new note
    // (old empty) clashes with any listed name, while a rename uses renameclashes. The length
    // check joins the name with the selected category.
    return [this, old](const QString &name) -> std::optional<NameRefusal> {
        if (name.isEmpty() || name == old)
            return std::nullopt;
        if (old.isEmpty() ? nameexists(name, noterows()) : renameclashes(old, name, noterows()))
            return NameRefusal{noteexists, {}};
        if (checknotename(selectedcategory(), name) == NoteName::toolong)
            return NameRefusal{toolongnamemessage, {}};
        return std::nullopt;
    };
}

std::optional<NameRefusal> NotesPage::contentrefusal(const QString &old, const QString &name) const
{
    // Renaming a category renames every note file in it, so each note of category old is checked
    // against the new name, and the first one too long refuses.
    for (const QString &note : categorynotes(old)) {
        if (checknotename(name, note) == NoteName::toolong)
            return NameRefusal{toolongnamemessage, {}};
    }
    return std::nullopt;
}

void NotesPage::BitBtn40Click()
{
    const NameCheck check = notenamecheck(QString());
    // A note's name is only its file's name, which holds any character.
    const QString name = askname(QStringLiteral("Note"), QStringLiteral("Enter note name:"), QString(), true,
                                 NameKept::asfilename, check);
    // The check runs again on the final name. An empty name makes no note.
    if (refusename(check, name) || name.isEmpty())
        return;
    const NoteResult result = createnote(memosfolder(), selectedcategory(), name);
    if (result != NoteResult::done) {
        reportnote(result, createfailed);
        return;
    }
    // The file exists before the list is refilled and recounted, and only then is the new note
    // opened.
    ListBox3Click();
    countmemos();
    openmemo(memofilename(name), name);
}

void NotesPage::BitBtn38Click()
{
    const QListWidgetItem *item = memoslistbox->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString old = item->text();
    const NameCheck check = notenamecheck(old);
    const QString name =
        askname(QStringLiteral("Note"), QStringLiteral("Enter note name:"), old, true, NameKept::asfilename, check);
    // An unchanged name means nothing to rename.
    if (name == old || refusename(check, name) || name.isEmpty())
        return;
    const NoteResult result = renamenote(memosfolder(), selectedcategory(), old, name);
    if (result != NoteResult::done) {
        reportnote(result, renamefailed);
        return;
    }
    // The renamed note takes its sorted place and stays selected.
    fillnotes(name);
}

void NotesPage::BitBtn41Click()
{
    const QListWidgetItem *item = memoslistbox->currentItem();
    if (!item || !item->isSelected() || trans_confirmation(deletequestion) != mb::idyes)
        return;
    // The row is taken before deleting because takeItem removes the item from the list.
    const int row = memoslistbox->row(item);
    if (!deletenote(memosfolder(), selectedcategory(), item->text())) {
        trans_messagebox(deletefailed, QStringLiteral("Error"), mb::iconerror);
        return;
    }
    {
        const QSignalBlocker quiet(memoslistbox);
        delete memoslistbox->takeItem(row);
        // Clearing the row first lets the next call pick a fresh one. Deleting row 2 of three
        // leaves count 2, so row 1 is chosen; deleting the only row leaves nothing selected.
        memoslistbox->setCurrentRow(-1);
        if (row < memoslistbox->count())
            memoslistbox->setCurrentRow(row);
        else if (row > 0)
            memoslistbox->setCurrentRow(row - 1);
    }
    countmemos();
}

bool NotesPage::renamecontent(const QString &old, const QString &name)
{
    const NoteResult result = renamenotecategory(memosfolder(), old, name, categorynotes(old));
    // A partial failure still returns true, so the base renames the category anyway. Other results
    // that are not done are reported and return false, which stops the rename.
    if (result == NoteResult::failed) {
        // The category is renamed all the same; the notes left behind show
        // under the default category.
        trans_messagebox(renamesomefailed, QStringLiteral("Error"), mb::iconerror);
        return true;
    }
    reportnote(result, renamesomefailed);
    return result == NoteResult::done;
}

void NotesPage::deletecontent(const QString &category)
{
    // The recount runs even after a failure, since some notes may be gone already.
    if (!deletenotecategory(memosfolder(), category, categorynotes(category)))
        trans_messagebox(deletesomefailed, QStringLiteral("Error"), mb::iconerror);
    countmemos();
}

void NotesPage::otherchange(DbKind kind)
{
    // Only note changes refill the list, and the current item's name is passed on so the selection
    // survives the refill.
    if (kind != DbKind::notes)
        return;
    const QListWidgetItem *item = memoslistbox->currentItem();
    fillnotes(item ? item->text() : QString());
}

bool NotesPage::eventFilter(QObject *watched, QEvent *event)
{
    // listkeys runs the open or delete action for its keys, and a handled key stops here; all
    // other events go to the base.
    if (watched == memoslistbox && listkeys(event, [this] { memoslistboxDblClick(); }, [this] { BitBtn41Click(); }))
        return true;
    return CategoryPage::eventFilter(watched, event);
}
