/*
 * Builds the Overview page and keeps it current. It holds the day box (date, moon, name days and
 * birthdays), the clock and lesson box, the next seven days, the item counts with the backup
 * buttons, two tips and the donation row. Its parts refresh themselves from the Settings, Database
 * and Clock signals wired in the constructor. Item counts are computed into counts_ by recount and
 * only then written into the list by refreshitemscounts. tick runs at most once per second of the
 * time it is given, unless lessonsdirty_ forces it. The words shown in lesson and anniversary
 * texts are read back from hidden labels, so they follow the current language.
 */
#include "mainwindow/ui/overviewpage.h"

#include "database/database.h"
#include "database/settings.h"
#include "mainwindow/makerpages.h"
#include "mainwindow/tips.h"
#include "mainwindow/ui/backupwindow.h"
#include "mainwindow/ui/clockview.h"
#include "moon/ui/tmoon.h"
#include "organizer/counts.h"
#include "organizer/ui/daylist.h"
#include "platform/clock.h"
#include "platform/dateformat.h"
#include "platform/daynumber.h"
#include "platform/folders.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "platform/ui/icons.h"
#include "platform/wholefile.h"
#include "school/timetablemodel.h"
#include "widgets/language.h"
#include "widgets/pagetable.h"
#include "widgets/ui/framedbox.h"
#include "widgets/ui/linklabel.h"
#include "widgets/ui/translation.h"
#include "widgets/ui/wrappinglabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QRgb clockkey = 0xFFFF00FF; // the clock face's transparent colour

const char *const counticons[] = {"count0-contacts.svg", "count1-calendar.svg", "count2-tasks.svg",
                                  "count3-notes.svg"};

// Builds a plain list for display only: no header, no selection, no focus, no frame and no
// horizontal scroll bar.
QTreeWidget *itemlist(const char *name, int columns, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setColumnCount(columns);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFrameShape(QFrame::NoFrame);
    return list;
}

QLabel *named(QLabel *label, const char *name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}

// A label of a text the user typed (a note, contacts' names): it wraps
// inside a word too long for the page.
QLabel *typedtext(QWidget *parent, const char *name)
{
    auto *label = named(new WrappingLabel(parent), name);
    settranslatable(label, TransKind::label, 1);
    return label;
}

// The count text the Overview shows for a page.
QString counttext(PageCount count, const Database &db, QDate today)
{
    // PageCount::none and any unlisted value give an empty text.
    switch (count) {
    case PageCount::contacts: return countcontacts(db);
    case PageCount::calendar: return countcalitems(db, today);
    case PageCount::tasks: return counttasks(db);
    case PageCount::notes: return countmemos(db);
    case PageCount::none: break;
    }
    return {};
}

} // namespace

std::pair<int, int> picktwotips(int count, const std::function<int(int)> &below)
{
    // Picks two different random indices below `count`; `below(n)` must return a value from 0 to
    // n-1. With one tip only the first place is filled, and with none neither is. Example: count
    // 5, with draws of 3, 3 and 1, gives {3, 1}: the repeated 3 is drawn again.
    if (count <= 0)
        return {-1, -1};
    const int first = below(count);
    if (count == 1)
        return {first, -1};
    int second = below(count);
    // Loops until the second draw differs from the first, which needs at least two tips; the count
    // == 1 return above ensures that.
    while (second == first)
        second = below(count);
    return {first, second};
}

QStringList builtindonation()
{
    return {QStringLiteral("Quillmoter is free and stays free. If it helps you through the school year, you can "
                           "support its further development with a donation of any size.")};
}

QImage loadclockface(const QString &path)
{
    QImage face(path);
    // A face that cannot be loaded becomes a fully transparent 120 by 120 image, so the clock
    // still draws its hands.
    if (face.isNull()) {
        face = QImage(120, 120, QImage::Format_ARGB32);
        face.fill(Qt::transparent);
        return face;
    }
    face = face.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < face.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            // Pixels exactly matching the key colour become fully transparent; every other pixel
            // is kept as it is.
            if (line[x] == clockkey)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    // Drawn under the hands every second: in the painter's own format, so
    // that no second converts it.
    return face.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

OverviewPage::OverviewPage(Database &db, Settings &settings, Clock &clock, TForm8 &backupform, QWidget *parent)
    : PageWidget(db, settings, clock, parent), tips(builtintips()), donate(builtindonation()),
      clockface_(loadclockface(folders::programfile(QStringLiteral("clock.bmp")))),
      namedaylists_(namedaylistfiles()), backupform_(backupform)
{
    auto *page = pagelayout<QVBoxLayout>();
    // The user's own words, as typed, on as many lines as they take: a long
    // note, or one long word, must not widen the window past the screen.
    welcome = typedtext(this, "welcome");
    QFont big = welcome->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    welcome->setFont(big);
    page->addWidget(welcome);
    builddaybox(page);
    buildclockbox(page);
    buildlists(page);
    buildtips(page);
    builddonation(page);

    // The words used inside the anniversary and lesson texts are kept as hidden labels, so the
    // translation pass reaches them. captions() and lessonwords() read their current text back.
    nobody_ = hiddenlabel(this, QStringLiteral("nobody"));
    in_ = hiddenlabel(this, QStringLiteral("in"));
    days_ = hiddenlabel(this, QStringLiteral("days"));
    today_ = hiddenlabel(this, QStringLiteral("TODAY!"));
    fromcontacts_ = hiddenlabel(this, QStringLiteral("from contacts"));
    const LessonWords english;
    // This order must match LessonWords' member order, since lessonwords() rebuilds the struct by
    // index 0 to 7.
    for (const QString *word : {&english.nolesson, &english.never, &english.none, &english.weekend,
                                &english.breaktime, &english.hours, &english.minutes, &english.seconds})
        words_ << hiddenlabel(this, *word);

    // Each setting or database change reaches both settingchanged or databasechanged and
    // lessonschanged, so the lesson status and the other boxes are refreshed separately.
    connect(&settings_, &Settings::changed, this, &OverviewPage::settingchanged);
    connect(&db_, &Database::changed, this, &OverviewPage::databasechanged);
    connect(&settings_, &Settings::changed, this, &OverviewPage::lessonschanged);
    connect(&db_, &Database::changed, this, &OverviewPage::lessonschanged);
    connect(&db_, &Database::reloaded, this, &OverviewPage::lessonschanged);
    // After a whole reload (databasechanged skips every change while loading) the page refreshes
    // once. The current lesson is forgotten, the day is redrawn, all four counts are recomputed,
    // and the count list is rebuilt once at the end.
    connect(&db_, &Database::reloaded, this, [this] {
        currentlesson_ = -1;
        refreshday();
        for (PageCount count : {PageCount::contacts, PageCount::calendar, PageCount::tasks, PageCount::notes})
            recount(count);
        refreshitemscounts();
    });
    connect(&clock_, &Clock::daychanged, this, [this] {
        refreshday();
        recount(PageCount::calendar); // what is still to come counts from today
        refreshitemscounts();
    });
}

void OverviewPage::builddaybox(QBoxLayout *page)
{
    auto *daybox = new FramedBox(this);
    auto *day = daybox->insidelayout<QGridLayout>();
    daylabel = named(new QLabel(daybox), "daylabel");
    settranslatable(daylabel, TransKind::label, 1);
    QFont huge = daylabel->font();
    huge.setBold(true);
    huge.setPixelSize(44);
    daylabel->setFont(huge);
    daylabel->setAlignment(Qt::AlignCenter);
    daylabel->setMinimumWidth(64);
    datelabel = named(valuelabel(daybox), "datelabel");
    QFont datefont = datelabel->font();
    datefont.setBold(true);
    datefont.setPointSizeF(datefont.pointSizeF() * 1.2);
    datelabel->setFont(datefont);
    namedaylabel_ = captionlabel(QStringLiteral("Name day:"), daybox);
    namedaytext_ = typedtext(daybox, "namedaytext");
    birthdaylabel_ = captionlabel(QStringLiteral("Upcoming birthday:"), daybox);
    birthdaytext_ = typedtext(daybox, "birthdaytext");
    namedaynextlabel_ = captionlabel(QStringLiteral("Upcoming name day:"), daybox);
    namedaynexttext_ = typedtext(daybox, "namedaynexttext");
    day->setVerticalSpacing(2);
    // The day number spans all four rows on the left; column 2 takes the spare width so long names
    // wrap there.
    day->addWidget(daylabel, 0, 0, 4, 1);
    day->addWidget(datelabel, 0, 1, 1, 2);
    day->addWidget(namedaylabel_, 1, 1, Qt::AlignTop);
    day->addWidget(namedaytext_, 1, 2);
    day->addWidget(birthdaylabel_, 2, 1, Qt::AlignTop);
    day->addWidget(birthdaytext_, 2, 2);
    day->addWidget(namedaynextlabel_, 3, 1, Qt::AlignTop);
    day->addWidget(namedaynexttext_, 3, 2);
    day->setColumnStretch(2, 1);
    page->addWidget(daybox);
}

void OverviewPage::buildclockbox(QBoxLayout *page)
{
    auto *clockbox = new FramedBox(this);
    auto *school = clockbox->insidelayout<QHBoxLayout>();
    auto *moon = new QVBoxLayout;
    moonlabel_ = captionlabel(QStringLiteral("Moon phase:"), clockbox);
    Moon1 = new TMoon(clockbox);
    Moon1->setObjectName(QStringLiteral("Moon1"));
    moon->addWidget(moonlabel_);
    moon->addWidget(Moon1, 0, Qt::AlignHCenter);
    moon->addStretch(1);
    school->addLayout(moon);
    clock = new ClockView(clockface_, clockbox);
    clock->setObjectName(QStringLiteral("clock"));
    school->addWidget(clock, 0, Qt::AlignTop);
    lessonpanel = new QWidget(clockbox);
    lessonpanel->setObjectName(QStringLiteral("lessonpanel"));
    auto *lessons = new QGridLayout(lessonpanel);
    lessons->setContentsMargins(0, 0, 0, 0);
    current = named(valuelabel(lessonpanel), "current");
    next = named(valuelabel(lessonpanel), "next");
    room = named(valuelabel(lessonpanel), "room");
    rings = named(valuelabel(lessonpanel), "rings");
    rings->setWordWrap(false);
    // Opaque on the box's white: its new text each second repaints the
    // label alone, not the box and page behind it.
    QPalette white = rings->palette();
    white.setColor(QPalette::Window, Qt::white);
    rings->setPalette(white);
    rings->setAutoFillBackground(true);
    // The caption rows are laid out in this order: Now is, Next lesson, Next classroom, Rings in.
    const QList<std::pair<QString, QLabel *>> rows = {{QStringLiteral("Now is:"), current},
                                                       {QStringLiteral("Next lesson:"), next},
                                                       {QStringLiteral("Next classroom:"), room},
                                                       {QStringLiteral("Rings in:"), rings}};
    for (int r = 0; r < rows.size(); ++r) {
        lessons->addWidget(captionlabel(rows[r].first, lessonpanel), r, 0, Qt::AlignTop);
        // The countdown is of a fixed width: held to the left, it does not
        // hold its column to that width.
        lessons->addWidget(rows[r].second, r, 1, rows[r].second == rings ? Qt::AlignLeft : Qt::Alignment());
    }
    // An empty stretching row below the last one keeps the four rows at the top of the panel.
    lessons->setRowStretch(rows.size(), 1);
    // The values right beside their captions; the room left over lies after them.
    lessons->setColumnStretch(1, 1);
    lessonpanel->setMinimumWidth(220);
    // Hidden at first: settingchanged swaps it with the lesson panel when the in-school setting
    // changes.
    inschooloff = named(new QLabel(QStringLiteral("Mode \"In school\" is off"), clockbox), "inschooloff");
    settranslatable(inschooloff, TransKind::label);
    inschooloff->hide();
    school->addWidget(lessonpanel, 1);
    school->addWidget(inschooloff, 1, Qt::AlignCenter);
    page->addWidget(clockbox);
}

void OverviewPage::buildlists(QBoxLayout *page)
{
    auto *weekbox = new FramedBox(this);
    auto *week = weekbox->insidelayout<QVBoxLayout>();
    ListView2 = makedayview(weekbox);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    sevendays_ = new DayList(db_.calitems, this);
    ListView2->setModel(sevendays_);
    ListView2->setIconSize(QSize(16, 16));
    ListView2->setSelectionMode(QAbstractItemView::NoSelection);
    ListView2->setFocusPolicy(Qt::NoFocus);
    week->addWidget(ListView2);
    auto *countbox = new FramedBox(this);
    auto *counts = countbox->insidelayout<QVBoxLayout>();
    countlist = itemlist("countlist", 2, countbox);
    countlist->setIconSize(QSize(16, 16));
    countlist->header()->setStretchLastSection(false);
    countlist->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    countlist->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    countlist->header()->resizeSection(1, 55);
    countlist->setMinimumWidth(180);
    // Room for all four counts without a scroll bar.
    countlist->setMinimumHeight(4 * (std::max(countlist->fontMetrics().height(), 16) + 4) + 4);
    counts->addWidget(countlist);
    // The backups of the whole data folder.
    auto *backups = new QHBoxLayout;
    QPushButton *exportbutton = namedbutton("BitBtn23", QStringLiteral("Export(backup)"), countbox);
    QPushButton *importbutton = namedbutton("BitBtn24", QStringLiteral("Import"), countbox);
    backups->addWidget(exportbutton);
    backups->addWidget(importbutton);
    counts->addLayout(backups);
    connect(exportbutton, &QPushButton::clicked, this, &OverviewPage::BitBtn23Click);
    connect(importbutton, &QPushButton::clicked, this, &OverviewPage::BitBtn24Click);
    auto *lists = new QHBoxLayout;
    // The seven-day list and the counts share the row's width in the ratio 3 to 2.
    lists->addWidget(weekbox, 3);
    lists->addWidget(countbox, 2);
    page->addLayout(lists, 1);
}

void OverviewPage::buildtips(QBoxLayout *page)
{
    auto *tiprow = new QHBoxLayout;
    for (int place = 0; place < 2; ++place) {
        auto *box = new FramedBox(this);
        box->setObjectName(QStringLiteral("tipbox%1").arg(place + 1));
        auto *row = box->insidelayout<QHBoxLayout>();
        tipicons[place] = new QLabel(box);
        tipicons[place]->setFixedSize(32, 32);
        tiplabels[place] = new LinkLabel(QString(), box);
        tiplabels[place]->setObjectName(QStringLiteral("tiplabel%1").arg(place + 1));
        tiplabels[place]->setWordWrap(true);
        settranslatable(tiplabels[place], TransKind::label, 1);
        row->addWidget(tipicons[place], 0, Qt::AlignTop);
        row->addWidget(tiplabels[place], 1);
        // Each tip's lambda captures its own place, so a click opens that tip's link.
        connect(tiplabels[place], &LinkLabel::clicked, this, [this, place] { tipclicked(place); });
        tipboxes[place] = box;
        tiprow->addWidget(box, 1);
    }
    page->addLayout(tiprow);
}

void OverviewPage::builddonation(QBoxLayout *page)
{
    donatebox = new FramedBox(this);
    donatebox->setObjectName(QStringLiteral("donatebox"));
    auto *row = static_cast<FramedBox *>(donatebox)->insidelayout<QHBoxLayout>();
    Memo1 = named(valuelabel(donatebox), "Memo1");
    QPushButton *donatebutton = namedbutton("BitBtn18", QStringLiteral("Donate"), donatebox);
    LinkLabel *hide = namedlink("Label78", QStringLiteral("Hide"), donatebox);
    row->addWidget(Memo1, 1);
    row->addWidget(donatebutton, 0, Qt::AlignVCenter);
    row->addWidget(hide, 0, Qt::AlignVCenter);
    page->addWidget(donatebox);
    connect(donatebutton, &QPushButton::clicked, this, &OverviewPage::BitBtn18Click);
    connect(hide, &LinkLabel::clicked, this, &OverviewPage::Label78Click);

    auto *line = new QHBoxLayout;
    QLabel *information =
        translatedlabel(QStringLiteral("For information, new versions and giving feedback click"), this);
    LinkLabel *here = namedlink("herelink", QStringLiteral("here"), this);
    LinkLabel *support = namedlink("Label84", QStringLiteral("Support project"), this);
    line->addWidget(information);
    line->addWidget(here);
    line->addStretch(1);
    line->addWidget(support);
    page->addLayout(line);
    // The "here" link asks, through aboutrequested, for the about box; this page does not open it
    // itself.
    connect(here, &LinkLabel::clicked, this, &OverviewPage::aboutrequested);
    connect(support, &LinkLabel::clicked, this, &OverviewPage::Label84Click);
}

QSize OverviewPage::minimumSizeHint() const
{
    QSize size = PageWidget::minimumSizeHint();
    // A window asks its pages for a minimum size only, not for the height
    // their wrapped lines take at a width: that height is given here, at
    // the narrowest the page gets. In a stack of pages that is as wide as
    // the widest of the others needs.
    if (layout() && layout()->hasHeightForWidth()) {
        int narrowest = size.width();
        // Only a page stacked with others widens its measure; outside a stack its own minimum
        // width is used.
        if (const auto *stack = qobject_cast<const QStackedWidget *>(parentWidget())) {
            for (int i = 0; i < stack->count(); ++i) {
                const QWidget *other = stack->widget(i);
                // Example: pages at least 400, 520 and 480 pixels wide give a narrowest width of
                // 520 for measuring the wrapped height.
                if (other != this)
                    narrowest = std::max({narrowest, other->minimumSizeHint().width(), other->minimumWidth()});
            }
        }
        size.setHeight(std::max(size.height(), layout()->totalMinimumHeightForWidth(narrowest)));
    }
    return size;
}

void OverviewPage::showEvent(QShowEvent *event)
{
    // The text as the language left it.
    Memo1->setText(donate.join(u'\n'));
    // The clock and the lessons went unchanged while the page was away
    // (another week or type shown, lessons edited, the time gone on): they
    // show now as they are, not at the next tick.
    lessonsdirty_ = true;
    // Forced by lessonsdirty_ above, this tick repaints even if the second has not changed.
    tick(clock_.now());
    PageWidget::showEvent(event);
}

void OverviewPage::BitBtn18Click()
{
    // Opens the donation page for the current language in the web browser.
    openwebpage(donationaddress(currentlanguage().language()));
}

void OverviewPage::Label78Click()
{
    // Only the setting changes here; settingchanged then hides donatebox.
    settings_.setflag(Setting::donationhidden, true);
}

void OverviewPage::Label84Click()
{
    // "Support project" clears the same flag, so settingchanged shows the donation box again.
    settings_.setflag(Setting::donationhidden, false);
}

AnniversaryCaptions OverviewPage::captions() const
{
    // The field order follows AnniversaryCaptions: nobody, in, days, today, from contacts.
    return {nobody_->text(), in_->text(), days_->text(), today_->text(), fromcontacts_->text()};
}

LessonWords OverviewPage::lessonwords() const
{
    return {words_[0]->text(), words_[1]->text(), words_[2]->text(), words_[3]->text(),
            words_[4]->text(), words_[5]->text(), words_[6]->text(), words_[7]->text()};
}

QString OverviewPage::dateline(QDate today) const
{
    QString line = formatdate(settings_.text(Setting::dateformat), today);
    if (settings_.flag(Setting::twoweeks)) {
        // The week button's caption on the Timetable page, in lower case.
        const bool even = today.weekNumber() % 2 == 0;
        QString week = currentlanguage().lookup(QStringLiteral("Buttons"),
                                                even ? QStringLiteral("Even week") : QStringLiteral("Odd week"));
        // Only the ASCII letters A to Z are lowered, so "Even week" becomes "even week" while
        // other letters stay as translated.
        for (QChar &c : week) {
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = c.toLower();
        }
        line += QStringLiteral(", ") + week;
    }
    return line;
}

void OverviewPage::refreshday()
{
    const QDate today = clock_.today();
    // The captions are read once and shared by all three anniversary texts.
    const AnniversaryCaptions words = captions();
    Moon1->setdate(daynumber::fromdate(today));
    daylabel->setText(QString::number(today.day()));
    datelabel->setText(dateline(today));
    namedaytext_->setText(namedaytext(db_.namedays, db_.contacts, today, words));
    birthdaytext_->setText(getremainingdays(Anniversary::birthday, db_.contacts, today, words));
    namedaynexttext_->setText(getremainingdays(Anniversary::nameday, db_.contacts, today, words));
    refresh7days();
}

void OverviewPage::refresh7days()
{
    // The list is rebuilt from today, in the date format of the settings.
    sevendays_->showweek(clock_.today(), settings_.text(Setting::dateformat));
}

void OverviewPage::recount(PageCount count)
{
    // counts_ is indexed by the count's own value. The text is only stored; refreshitemscounts
    // must run to show it.
    counts_[int(count)] = counttext(count, db_, clock_.today());
}

void OverviewPage::refreshitemscounts()
{
    countlist->clear();
    // Rows follow the page table's order, leaving out pages that have no count or whose navigation
    // button is hidden.
    for (const PageEntry &entry : pagetable) {
        if (entry.count == PageCount::none || !settings_.flag(buttonvisible(entry.showtab)))
            continue;
        auto *item = new QTreeWidgetItem(countlist, {pagecaption(entry.page), counts_[int(entry.count)]});
        // The count's value less one picks its icon from counticons; PageCount::none, which has no
        // icon, is skipped above.
        const int image = int(entry.count) - 1;
        item->setIcon(0, QIcon(iconpixmap(QLatin1String(counticons[image]), QSize(16, 16))));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The count column is resized after the rows are filled, since its width is measured from
    // their texts.
    countlist->header()->resizeSection(1, countcolumnwidth());
}

int OverviewPage::countcolumnwidth() const
{
    // 55 pixels, or as wide as the view needs to paint a count whole
    // ("15000/20000"): a count is never cut.
    const QAbstractItemView *view = countlist; // where the measure is public
    return std::max(55, view->sizeHintForColumn(1));
}

void OverviewPage::ComboBox7Change()
{
    const QString chosen = settings_.text(Setting::annilang);
    // An unknown choice gives an empty path, so nothing is read and the error below names the
    // choice itself.
    const QString path = namedaylists_.value(chosen);
    std::optional<QStringList> lines;
    QString reason;
    if (!path.isEmpty())
        lines = wholefile::readlines(path, &reason);
    if (!lines) {
        // With no name-day lists at all a failure is silent. Otherwise it is reported, naming the
        // path, or the choice when there is no path.
        if (!namedaylists_.isEmpty()) {
            trans_messagebox(QStringLiteral("Unable to read the name-day list %s:#%s"),
                             {path.isEmpty() ? chosen : path,
                              reason.isEmpty() ? QStringLiteral("No such list.") : reason},
                             QStringLiteral("Error"), mb::iconerror);
            // Back to the list that is loaded, so the choice names what is shown.
            if (!loadedlist_.isEmpty() && loadedlist_ != chosen) {
                // The signal is blocked so that putting the old choice back does not reach
                // settingchanged and call this method again.
                const QSignalBlocker quiet(settings_);
                settings_.settext(Setting::annilang, loadedlist_);
            }
        }
        return;
    }
    // Only a list that was read becomes the loaded one; the database then gets its lines.
    loadedlist_ = chosen;
    db_.setnamedays(*lines);
}

void OverviewPage::showtips()
{
    const auto [upper, lower] =
        picktwotips(int(tips.size()), [](int n) { return int(QRandomGenerator::global()->bounded(n)); });
    if (upper >= 0)
        showtip(0, tips.at(upper));
    if (lower >= 0)
        showtip(1, tips.at(lower));
}

void OverviewPage::showtip(int place, const QString &line)
{
    const std::optional<Tip> tip = parsetip(line);
    // A line that does not parse leaves that place showing what it had before.
    if (!tip)
        return;
    // The icon number is padded to two digits: icon 3 loads "tip03.svg".
    tipicons[place]->setPixmap(iconpixmap(QStringLiteral("tip%1.svg").arg(tip->icon, 2, 10, QLatin1Char('0')),
                                          QSize(32, 32)));
    tiplabels[place]->setText(tip->text);
    tiplinks_[place] = tip->link;
}

void OverviewPage::tipclicked(int place)
{
    QString link = tiplinks_[place];
    // A tip without its own link opens this program's page on the maker's site for the current
    // language. The app query is added to both kinds of link.
    if (link.isEmpty())
        link = makersite(currentlanguage().language()) + QStringLiteral("index.php?art=quillmoter-organizer");
    openwebpage(link + makerappquery);
}

void OverviewPage::tick(const QDateTime &now)
{
    const QTime time = now.time();
    // Milliseconds are dropped, so of the twenty ticks in a second only the first one in a new
    // second gets past the check below.
    const QTime second(time.hour(), time.minute(), time.second());
    // Twenty ticks a second: only a new second, or a change the texts or
    // the clock depend on (a setting, the timetable), has anything to show.
    if (second == clockshown_ && !lessonsdirty_)
        return;
    clockshown_ = second;
    lessonsdirty_ = false;
    clock->showtime(second, settings_.flag(Setting::digitalclock));
    const LessonWords words = lessonwords();
    // The countdown changes every second: as wide as its widest text and of
    // a fixed size, a new text repaints the label alone instead of laying
    // out the whole page again. Measured again only when its words change.
    const QString widesttext = minutestotext(23 * 60 + 59, 0, words);
    if (widesttext != ringssample_) {
        ringssample_ = widesttext;
        const QFontMetrics metrics(rings->font());
        int widest = metrics.horizontalAdvance(widesttext);
        // The "never" and "weekend" texts replace the countdown too, so the label must fit them as
        // well.
        for (const QString *word : {&words.never, &words.weekend})
            widest = std::max(widest, metrics.horizontalAdvance(*word));
        rings->setFixedSize(widest + 4, rings->sizeHint().height());
    }
    // The week code combines this week, odd or even when two-week timetables are on, with the
    // timetable type setting.
    const int weekcode = weekcodefor(thisweek(now.date(), settings_.flag(Setting::twoweeks)),
                                     settings_.number(Setting::tttype));
    const LessonStatus status = lessonstatus(db_.timetable, now, weekcode, settings_.number(Setting::weekstarts),
                                             settings_.flag(Setting::weekendeducation), words);
    // The current lesson is kept for other code, and is reset to -1 on a reload.
    currentlesson_ = status.currentlesson;
    current->setText(status.current);
    next->setText(status.next);
    room->setText(status.room);
    rings->setText(status.rings);
}

QString OverviewPage::balloontext() const
{
    // Three lines of caption plus text. They are built from the labels' text whether or not those
    // rows are shown.
    return namedaylabel_->text() + namedaytext_->text() + QLatin1Char('\n') + birthdaylabel_->text()
           + birthdaytext_->text() + QLatin1Char('\n') + namedaynextlabel_->text() + namedaynexttext_->text();
}

void OverviewPage::CheckBox11Click()
{
    const bool upcoming = settings_.flag(Setting::countanniversaries);
    birthdaylabel_->setVisible(upcoming);
    birthdaytext_->setVisible(upcoming);
    // The upcoming name day is shown only when upcoming anniversaries are counted and name days
    // are shown.
    const bool namedays = upcoming && settings_.flag(Setting::shownamedays);
    namedaynextlabel_->setVisible(namedays);
    namedaynexttext_->setVisible(namedays);
}

void OverviewPage::databasechanged(DbKind kind)
{
    // A reload refreshes once at its end.
    if (db_.loading())
        return;
    switch (kind) {
    case DbKind::contacts:
        refreshday();
        recount(PageCount::contacts);
        refreshitemscounts();
        break;
    // A name-day change while the settings load skips the day refresh, since it would read
    // contacts that are not loaded yet.
    case DbKind::namedays:
        // While the settings load, the contacts are not loaded yet.
        if (!settings_.loading())
            refreshday();
        break;
    case DbKind::calendar:
        refresh7days();
        recount(PageCount::calendar);
        refreshitemscounts();
        break;
    case DbKind::tasks:
        recount(PageCount::tasks);
        refreshitemscounts();
        break;
    case DbKind::notes:
        recount(PageCount::notes);
        refreshitemscounts();
        break;
    default:
        break;
    }
}

void OverviewPage::settingchanged(Setting which)
{
    // A change to a button's visibility only affects which counts are listed.
    if (isbuttonvisible(which)) {
        refreshitemscounts();
        return;
    }
    switch (which) {
    case Setting::countanniversaries:
        CheckBox11Click();
        break;
    case Setting::shownamedays: {
        const bool shown = settings_.flag(Setting::shownamedays);
        namedaylabel_->setVisible(shown);
        namedaytext_->setVisible(shown);
        // Showing or hiding name days also decides the upcoming name-day row, so the anniversary
        // rows are set again.
        CheckBox11Click();
        break;
    }
    case Setting::showmoon: {
        const bool shown = settings_.flag(Setting::showmoon);
        moonlabel_->setVisible(shown);
        Moon1->setVisible(shown);
        break;
    }
    case Setting::hidetips:
        for (QWidget *box : tipboxes)
            box->setVisible(!settings_.flag(Setting::hidetips));
        break;
    case Setting::inschool:
        // The lesson status is kept current either way; only its panel hides.
        lessonpanel->setVisible(settings_.flag(Setting::inschool));
        inschooloff->setVisible(!settings_.flag(Setting::inschool));
        break;
    case Setting::donationhidden:
        donatebox->setVisible(!settings_.flag(Setting::donationhidden));
        break;
    case Setting::welcomenote:
        welcome->setText(settings_.text(Setting::welcomenote));
        break;
    // A new name-day list choice loads that list at once, or reports the failure and goes back to
    // the loaded one.
    case Setting::annilang:
        ComboBox7Change();
        break;
    case Setting::dateformat:
    case Setting::twoweeks:
        datelabel->setText(dateline(clock_.today()));
        break;
    default:
        break;
    }
}

void OverviewPage::BitBtn23Click()
{
    // Opens the backup window ready to export.
    backupform_.showexport();
}

void OverviewPage::BitBtn24Click()
{
    // Opens the backup window ready to import.
    backupform_.showimport();
}
