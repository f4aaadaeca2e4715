/*
 * Runs the modal term manager and the helpers that turn a term operation's outcome into a message
 * or an end of the program. showterms keeps its own copy of the Terms object and the name asker,
 * then runs the dialog. Each showing refills the list from that copy. Load, Rename and Delete hand
 * the current row's name to Terms and then update the list, show the error or emit mustend. An
 * unfinished outcome always ends in mustend: Load gets there through reporttermchange, Rename
 * directly.
 */
#include "school/ui/termmanager.h"

#include "platform/collate.h"
#include "platform/prompter.h"
#include "widgets/language.h"
#include "widgets/ui/framedbox.h"
#include "widgets/ui/translation.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void showtermerror(const TermError &error)
{
    trans_messagebox(error.format, error.args, QStringLiteral("Error"), mb::iconerror);
}

// Failed and unfinished both show the error, and only unfinished returns true. Done and declined
// show nothing and return false.
bool reporttermchange(TermOutcome outcome, const TermError &error)
{
    if (outcome == TermOutcome::failed || outcome == TermOutcome::unfinished)
        showtermerror(error);
    return outcome == TermOutcome::unfinished;
}

// A TermError from `refusal` becomes a NameRefusal with the same format and arguments, and no
// error accepts the name. The refusal is moved into the returned check, so the check owns it.
NameCheck termnamecheck(std::function<std::optional<TermError>(const QString &)> refusal)
{
    return [refusal = std::move(refusal)](const QString &name) -> std::optional<NameRefusal> {
        if (const std::optional<TermError> error = refusal(name))
            return NameRefusal{error->format, error->args};
        return std::nullopt;
    };
}

Tsubjfnameform::Tsubjfnameform(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Load/Manage terms"));
    setfixeddialogframe(this);
    setModal(true);

    auto *box = new FramedBox(this);
    box->setObjectName(QStringLiteral("PaintBox1"));
    auto *boxlayout = box->insidelayout<QVBoxLayout>();
    ListBox1 = new QListWidget(box);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setMinimumSize(260, 200);
    boxlayout->addWidget(ListBox1);

    QPushButton *load = namedbutton("BitBtn5", QStringLiteral("Load"), this);
    QPushButton *rename = namedbutton("BitBtn1", QStringLiteral("Rename"), this);
    QPushButton *remove = namedbutton("BitBtn4", QStringLiteral("Delete"), this);
    QPushButton *storno = namedbutton("BitBtn2", QStringLiteral("Storno"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {load, rename, remove, storno})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(box);
    layout->addLayout(buttons);

    connect(load, &QPushButton::clicked, this, &Tsubjfnameform::BitBtn5Click);
    connect(rename, &QPushButton::clicked, this, &Tsubjfnameform::BitBtn1Click);
    connect(remove, &QPushButton::clicked, this, &Tsubjfnameform::BitBtn4Click);
    connect(storno, &QPushButton::clicked, this, &Tsubjfnameform::BitBtn2Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &Tsubjfnameform::BitBtn5Click);
}

int Tsubjfnameform::showterms(const Terms &terms, NameAsker askname)
{
    // emplace replaces the Terms of any earlier showing, so this run works on the database passed
    // now.
    terms_.emplace(terms);
    askname_ = std::move(askname);
    return exec();
}

void Tsubjfnameform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void Tsubjfnameform::FormShow()
{
    ListBox1->clear();
    // Before the first showterms there is nothing to list.
    if (!terms_)
        return;
    ListBox1->addItems(terms_->termlist());
    // Selecting the first row gives Load, Rename and Delete a target without a click.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

QStringList Tsubjfnameform::listed() const
{
    QStringList names;
    for (int i = 0; i < ListBox1->count(); ++i)
        names << ListBox1->item(i)->text();
    return names;
}

void Tsubjfnameform::BitBtn5Click()
{
    // With no term or no selection, Load only closes. The dialog is accepted in every case, also
    // after an error or mustend.
    if (terms_ && ListBox1->currentItem()) {
        TermError error;
        if (reporttermchange(terms_->loadterm(ListBox1->currentItem()->text(), error), error))
            emit mustend();
    }
    accept();
}

void Tsubjfnameform::BitBtn1Click()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!terms_ || !item || !askname_)
        return;
    const QStringList names = listed();
    const Terms &terms = *terms_;
    // The name dialog checks each typed name with renamerefusal against the names listed now.
    const QString name = askname_(QStringLiteral("Term"), QStringLiteral("Enter the new name for term:"), QString(),
                                  true, NameKept::inlistfile, termnamecheck([&terms, &names](const QString &typed) {
                                      return terms.renamerefusal(typed, names);
                                  }));
    TermError error;
    // A declined rename changes nothing and shows nothing.
    switch (terms_->renameterm(item->text(), name, listed(), error)) {
    case TermOutcome::done: {
        // The list keeps its alphabetical order.
        QStringList names = listed();
        // The old name is replaced at the item's row, then the list is sorted, refilled and the
        // new name selected. For example, renaming C to B in [A, C, D] gives [A, B, D] with row 1
        // selected.
        names[ListBox1->row(item)] = name;
        sortalphabetically(names);
        ListBox1->clear();
        ListBox1->addItems(names);
        ListBox1->setCurrentRow(int(names.indexOf(name)));
        break;
    }
    case TermOutcome::failed: showtermerror(error); break;
    case TermOutcome::unfinished:
        showtermerror(error);
        emit mustend();
        reject(); // nothing more can be done here
        break;
    case TermOutcome::declined: break;
    }
}

void Tsubjfnameform::BitBtn4Click()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!terms_ || !item)
        return;
    TermError error;
    const TermOutcome outcome = terms_->deleteterm(
        item->text(), [] { return trans_confirmation(Terms::deletequestion) == mb::idyes; }, error);
    if (outcome == TermOutcome::failed) {
        showtermerror(error);
    } else if (outcome == TermOutcome::done) {
        // takeItem hands the item over, so it is deleted here. Outcomes other than done and failed
        // leave the list as it is and show nothing.
        delete ListBox1->takeItem(ListBox1->row(item));
        if (ListBox1->count() > 0)
            ListBox1->setCurrentRow(0);
    }
}

void Tsubjfnameform::BitBtn2Click()
{
    reject();
}
