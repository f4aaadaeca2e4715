/*
 * Runs the category box shared by the Tasks and Notes pages. Its list widget shows the database's
 * user categories, with the default category's caption inserted at its sorted place, and it has
 * New, Rename and Delete buttons. Each edit changes the name list through names(), refills the
 * widget with showcategories and saves through savecategories. Refilling blocks the list's
 * signals, so a caller that changes the selected category, or its content, calls categorychosen
 * itself.
 */
#include "organizer/ui/categorypage.h"

#include "platform/collate.h"
#include "platform/hashtext.h"
#include "platform/prompter.h"
#include "platform/ui/icons.h"
#include "widgets/language.h"
#include "widgets/ui/framedbox.h"
#include "widgets/ui/translation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

CategoryPage::CategoryPage(Database &db, Settings &settings, Clock &clock, NameAsker askname, QWidget *parent,
                           const Setup &setup)
    : PageWidget(db, settings, clock, parent), setup_(setup), askname_{std::move(askname)}
{
    // Changes outside a reload go through databasechanged; a reload instead ends with a single
    // refill that selects the first row and a single categorychosen.
    connect(&db_, &Database::changed, this, &CategoryPage::databasechanged);
    connect(&db_, &Database::reloaded, this, [this] {
        showcategories(std::nullopt);
        categorychosen();
    });
}

void CategoryPage::buildcategories(QBoxLayout *page, int stretch)
{
    auto *left = new QVBoxLayout;
    auto *box = new FramedBox(this);
    auto *inside = box->insidelayout<QVBoxLayout>();
    inside->addWidget(captionlabel(QStringLiteral("Categories:"), box));
    categorylist = new QListWidget(box);
    categorylist->setObjectName(QLatin1String(setup_.list));
    categorylist->setFrameShape(QFrame::NoFrame);
    categorylist->setUniformItemSizes(true);
    categorylist->installEventFilter(this);
    inside->addWidget(categorylist);
    left->addWidget(box, 1);

    auto *buttons = new QHBoxLayout;
    newbutton_ = namedbutton(setup_.newbutton, QStringLiteral("New"), this);
    renamebutton_ = namedbutton(setup_.renamebutton, QStringLiteral("Rename"), this);
    deletebutton_ = new QToolButton(this);
    deletebutton_->setObjectName(QLatin1String(setup_.deletebutton));
    deletebutton_->setIcon(QIcon(iconpixmap(QStringLiteral("delete.svg"), QSize(16, 16))));
    deletebutton_->setToolTip(QStringLiteral("Delete"));
    settranslatable(deletebutton_, TransKind::bitbtn);
    buttons->addWidget(newbutton_);
    buttons->addWidget(renamebutton_);
    buttons->addWidget(deletebutton_);
    buttons->addStretch(1);
    left->addLayout(buttons);
    page->addLayout(left, stretch);

    // Only user selections reach this; refills in showcategories block the list's signals.
    connect(categorylist, &QListWidget::currentRowChanged, this, [this] { categorychosen(); });
    connect(newbutton_, &QPushButton::clicked, this, &CategoryPage::newcategory);
    connect(renamebutton_, &QPushButton::clicked, this, &CategoryPage::renamecategory);
    connect(deletebutton_, &QToolButton::clicked, this, &CategoryPage::deletecategory);
}

QString CategoryPage::askname(const QString &caption, const QString &prompt, const QString &initial,
                              bool checkname, NameKept kept, const NameCheck &check) const
{
    return askname_(caption, prompt, initial, checkname, kept, check);
}

bool CategoryPage::hasselectedcategory() const
{
    return categorylist->currentItem() != nullptr;
}

std::optional<QString> CategoryPage::currentcategory() const
{
    // A negative row or no current item means nothing is selected, which differs from the default
    // category's empty string.
    const int row = categorylist->currentRow();
    if (row < 0 || !categorylist->currentItem())
        return std::nullopt;
    return isdefaultrow(row) ? QString() : categorylist->item(row)->text();
}

QString CategoryPage::selectedcategory() const
{
    return currentcategory().value_or(QString());
}

QStringList CategoryPage::rows() const
{
    QStringList shown = names();
    // Example: names A and C, with a caption that sorts between them, give the rows A, caption, C.
    shown.insert(sortedplace(shown, db_.unfiled), db_.unfiled);
    return shown;
}

void CategoryPage::showcategories(const std::optional<QString> &select)
{
    const QStringList &stored = names();
    const QSignalBlocker quiet(categorylist);
    categorylist->clear();
    // Uses the same call as rows() on the same stored names, so defaultrow_ is the caption's row
    // in the list just filled.
    defaultrow_ = int(sortedplace(stored, db_.unfiled));
    categorylist->addItems(rows());
    int row = 0;
    // Stored index i is list row i, plus one when the caption's row is at or before it. With names
    // A and C and the caption at row 1, selecting C gives 1 + 1 = 2. A name no longer stored, or
    // no name at all, leaves row 0.
    if (select && select->isEmpty())
        row = defaultrow_;
    else if (select && stored.contains(*select))
        row = int(stored.indexOf(*select)) + (stored.indexOf(*select) >= defaultrow_ ? 1 : 0);
    categorylist->setCurrentRow(row);
}

void CategoryPage::savecategories()
{
    // While this guard lives, ownchange() is true, so the change signal raised by the save does
    // not refill the page a second time.
    const OwnChange own(*this);
    db_.savecategories(names(), setup_.filename);
}

void CategoryPage::newcategory()
{
    // rows() includes the default caption, so a new category cannot take that name either.
    const NameCheck check = [this](const QString &name) -> std::optional<NameRefusal> {
        if (nameexists(name, rows()))
            return NameRefusal{categoryexists, {}};
        return std::nullopt;
    };
    // Both category lists are windows-1250 files.
    const QString name = askname(QStringLiteral("Category"), QStringLiteral("Enter category name:"), QString(),
                                 setup_.checkname, NameKept::inlistfile, check);
    if (refusename(check, name) || name.isEmpty())
        return;
    // Taken before the name is added, so the refill keeps the same category selected even if its
    // row shifts, and categorychosen is not needed.
    const std::optional<QString> selected = currentcategory();
    names() << name;
    sortalphabetically(names());
    showcategories(selected);
    savecategories();
}

void CategoryPage::renamecategory()
{
    const std::optional<QString> current = currentcategory();
    if (!current || current->isEmpty())
        return;
    const QString old = *current;
    const NameCheck check = [this, old](const QString &name) -> std::optional<NameRefusal> {
        // An unchanged or empty name is not refused here; either one ends the rename below without
        // a change.
        if (name == old || name.isEmpty())
            return std::nullopt;
        if (renameclashes(old, name, rows()))
            return NameRefusal{categoryexists, {}};
        return contentrefusal(old, name);
    };
    const QString name = askname(QStringLiteral("Category"), QStringLiteral("Enter category name:"), old,
                                 setup_.checkname, NameKept::inlistfile, check);
    // renamecontent runs last, before the name list is touched, so a content refusal leaves the
    // categories as they were.
    if (name == old || refusename(check, name) || name.isEmpty() || !renamecontent(old, name))
        return;
    const qsizetype row = names().indexOf(old);
    if (row >= 0)
        names()[row] = name;
    // The list stays sorted; the renamed row stays selected.
    sortalphabetically(names());
    showcategories(name);
    savecategories();
    // Called here because the refill blocked the list's signals, and the tasks or notes now sit
    // under the new name.
    categorychosen();
}

void CategoryPage::deletecategory()
{
    const std::optional<QString> current = currentcategory();
    if (!current || current->isEmpty() || trans_confirmation(setup_.deletequestion) != mb::idyes)
        return;
    const QString name = *current;
    // Content is removed first. The refill then selects the first row, and categorychosen shows it
    // because the blocked signals would not.
    deletecontent(name);
    names().removeOne(name);
    showcategories(std::nullopt);
    categorychosen();
    savecategories();
}

void CategoryPage::databasechanged(DbKind kind)
{
    // Saves of the page itself have refreshed it already; a reload refreshes
    // once at its end.
    if (ownchange() || db_.loading())
        return;
    if (kind == DbKind::categories) {
        // Reselects the category that was selected. Only when it is gone, and the first row is
        // taken instead, is the content reshown.
        const std::optional<QString> selected = currentcategory();
        showcategories(selected);
        if (currentcategory() != selected)
            categorychosen();
        return;
    }
    otherchange(kind);
}

bool CategoryPage::eventFilter(QObject *watched, QEvent *event)
{
    // For keys it handles on the list, listkeys runs rename or delete and the event is consumed;
    // other events go to the base filter.
    if (watched == categorylist && listkeys(event, [this] { renamecategory(); }, [this] { deletecategory(); }))
        return true;
    return PageWidget::eventFilter(watched, event);
}
