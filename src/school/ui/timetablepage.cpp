/*
 * Draws the lessons of db_.timetable as one picture in a horizontally scrolling box and edits
 * them. eventFilter routes the box's paint and mouse events, which select, place or drag lessons.
 * The editors show the hovered or the selected lesson but write back only to the selected one, and
 * every store is followed by savetimetable. View options live in Settings; when settings or the
 * database change, the page re-reads them and clears its lesson indexes, because indexes into
 * db_.timetable go stale when the list is replaced, sorted or shortened. view() collects the state
 * that painting, hit tests, dragging and printing share.
 */
#include "school/ui/timetablepage.h"

#include "database/database.h"
#include "database/recordrules.h"
#include "database/settings.h"
#include "platform/clock.h"
#include "platform/pictures.h"
#include "school/timetablecolors.h"
#include "school/timetablemodel.h"
#include "school/ui/timetableprint.h"
#include "widgets/language.h"
#include "widgets/ui/colorbox.h"
#include "widgets/ui/framedbox.h"
#include "widgets/ui/storablefields.h"
#include "widgets/ui/timepicker.h"
#include "widgets/ui/translation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The most characters kept for a subject, teacher or classroom, the size of the ShortString<255>
// fields they are stored in.
constexpr int maxtext = 255;
const QString timeformat = QStringLiteral("H:mm");

int minutesof(const QTimeEdit *picker)
{
    // Minutes since midnight, e.g. 9:30 gives 570.
    return picker->time().hour() * 60 + picker->time().minute();
}

QTime timeof(int minutes)
{
    // Stored lessons may hold any number; show what a picker can.
    const int m = std::clamp(minutes, 0, 24 * 60 - 1);
    // Limited to 0..1439, so 1500 shows as 23:59 and -5 as 0:00.
    return QTime(m / 60, m % 60);
}

QLabel *caption(const char *text, QWidget *buddy, QWidget *parent)
{
    QLabel *label = translatedlabel(QLatin1String(text), parent);
    label->setBuddy(buddy);
    return label;
}

QTimeEdit *timepicker(const char *name, QWidget *parent)
{
    auto *picker = new TimePicker(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(timeformat);
    // A time counts once it is typed whole (Enter, leaving the field) or
    // stepped: "11:00" typed over 10:00 never stores its first "1:00".
    picker->setKeyboardTracking(false);
    return picker;
}

// A time is being typed into `picker` and not yet finished.
bool typing(const QTimeEdit *picker)
{
    // True while the picker has the focus and its text differs from the time it holds.
    return picker->hasFocus() && picker->text() != picker->time().toString(picker->displayFormat());
}

QSpinBox *spin(const char *name, int low, int high, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    return box;
}

} // namespace

TimetablePage::TimetablePage(Database &db, Settings &settings, Clock &clock, Tprintttform &printform,
                             QWidget *parent)
    : PageWidget(db, settings, clock, parent), printform_(printform)
{
    // The settings are read before the mode controls are chosen, and showlesson(-1) keeps the
    // editors disabled until a lesson is picked.
    auto *page = pagelayout<QVBoxLayout>();
    page->addWidget(buildweekbar());

    auto *area = new FramedBox(this);
    auto *arealayout = area->insidelayout<QVBoxLayout>();
    timetablebox = new QWidget;
    timetablebox->setObjectName(QStringLiteral("timetablebox"));
    timetablebox->setMouseTracking(true);
    // paintbox covers every pixel (the picture plus a white rest), so no background needs to be
    // erased first.
    timetablebox->setAttribute(Qt::WA_OpaquePaintEvent);
    // This page handles the box's paint and mouse events in eventFilter.
    timetablebox->installEventFilter(this);
    // A picture wider than the page scrolls instead of being cut off.
    auto *scroll = new QScrollArea(area);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Only horizontal scrolling; the picture's height is fixed.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(timetablebox);
    arealayout->addWidget(scroll);
    page->addWidget(area, 1);

    auto *editors = new FramedBox(this);
    auto *editorslayout = editors->insidelayout<QVBoxLayout>();
    editorslayout->addWidget(buildeditors());
    editorslayout->addWidget(buildviewcontrols());
    page->addWidget(editors);

    connect(&settings_, &Settings::changed, this, &TimetablePage::settingchanged);
    connect(&db_, &Database::reloaded, this, [this] {
        // A reloaded database clears the selection, re-reads the view settings, recomputes the
        // week code, and evenoddcheckClick shows or hides the week buttons and jumps to this week.
        resetview();
        readsettings();
        weekspinChange();
        evenoddcheckClick();
    });
    connect(&db_, &Database::changed, this, [this](DbKind kind) {
        // Another page replaced the lessons (the default timetable): the
        // indexes held here mean nothing any more.
        if (kind == DbKind::timetable && !ownchange() && !db_.loading()) {
            resetview();
            repaintview();
        }
    });
    readsettings();
    showmodecontrols();
    showlesson(-1);
}

TimetablePage::~TimetablePage()
{
    // A picker that holds the focus when the window goes reports its editing
    // finished while the widgets are taken down, after this page is gone;
    // the box's events likewise.
    for (QTimeEdit *picker : {lessonpicker1, lessonpicker2, timelinepicker1, timelinepicker2})
        disconnect(picker, nullptr, this, nullptr);
    timetablebox->removeEventFilter(this);
}

// Builds the week bar. The two week buttons are exclusive, so exactly one stays checked, and their
// clicks go through setweek.
QWidget *TimetablePage::buildweekbar()
{
    auto *bar = new QWidget(this);
    auto *weeks = new QHBoxLayout(bar);
    weeks->setContentsMargins(0, 0, 0, 0);
    evenbutton = new QToolButton(bar);
    evenbutton->setObjectName(QStringLiteral("evenbutton"));
    evenbutton->setText(QStringLiteral("Even week"));
    oddbutton = new QToolButton(bar);
    oddbutton->setObjectName(QStringLiteral("oddbutton"));
    oddbutton->setText(QStringLiteral("Odd week"));
    auto *group = new QButtonGroup(bar);
    for (QToolButton *b : {evenbutton, oddbutton}) {
        b->setCheckable(true);
        settranslatable(b, TransKind::speedbutton);
        group->addButton(b);
        weeks->addWidget(b);
    }
    group->setExclusive(true);
    evenbutton->setChecked(true);
    thisweekbutton = namedbutton("BitBtn29", QStringLiteral("This week"), bar);
    switchbutton = namedbutton("SpeedButton3", QStringLiteral("Switch weeks"), bar);
    weeks->addWidget(thisweekbutton);
    weeks->addWidget(switchbutton);
    weeks->addStretch(1);
    QPushButton *print = namedbutton("BitBtn31", QStringLiteral("Print"), bar);
    weeks->addWidget(print);
    connect(print, &QPushButton::clicked, this, &TimetablePage::BitBtn31Click);
    connect(evenbutton, &QToolButton::clicked, this, &TimetablePage::evenbuttonClick);
    connect(oddbutton, &QToolButton::clicked, this, &TimetablePage::oddbuttonClick);
    connect(thisweekbutton, &QPushButton::clicked, this, &TimetablePage::BitBtn29Click);
    connect(switchbutton, &QPushButton::clicked, this, &TimetablePage::SpeedButton3Click);
    return bar;
}

QWidget *TimetablePage::buildeditors()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    subjectedit = new QLineEdit(box);
    subjectedit->setObjectName(QStringLiteral("subjectedit"));
    teacheredit = new QLineEdit(box);
    teacheredit->setObjectName(QStringLiteral("teacheredit"));
    classroomedit = new QLineEdit(box);
    classroomedit->setObjectName(QStringLiteral("classroomedit"));
    // Each keystroke is stored: a character the file cannot hold never gets in.
    for (QLineEdit *edit : {subjectedit, teacheredit, classroomedit})
        refuseunstorable(edit);
    // Each caption goes in an even column of row 0 and its editor in the next one, which
    // stretches.
    const std::pair<const char *, QLineEdit *> texts[] = {
        {"Subject:", subjectedit}, {"Teacher:", teacheredit}, {"Classroom:", classroomedit}};
    int column = 0;
    for (const auto &[text, edit] : texts) {
        edit->setMaxLength(maxtext);
        grid->addWidget(caption(text, edit, box), 0, column);
        grid->addWidget(edit, 0, column + 1);
        grid->setColumnStretch(column + 1, 1);
        column += 2;
    }

    ttcolorbox = new QComboBox(box);
    ttcolorbox->setObjectName(QStringLiteral("ttcolorbox"));
    settranslatable(ttcolorbox, TransKind::combobox);
    ttcolorbox->clear();
    for (const TtColor &c : ttcolors())
        ttcolorbox->addItem(colourswatch(c.color), c.name, c.color);
    lessonpicker1 = timepicker("lessonpicker1", box);
    lessonpicker2 = timepicker("lessonpicker2", box);
    grid->addWidget(caption("Colour:", ttcolorbox, box), 1, 0);
    grid->addWidget(ttcolorbox, 1, 1);
    grid->addWidget(caption("Starts:", lessonpicker1, box), 1, 2);
    grid->addWidget(lessonpicker1, 1, 3);
    grid->addWidget(caption("Ends:", lessonpicker2, box), 1, 4);
    grid->addWidget(lessonpicker2, 1, 5);

    // textEdited and activated come only from the user, so the quiet refilling in showlesson never
    // stores.
    connect(subjectedit, &QLineEdit::textEdited, this, &TimetablePage::subjecteditChange);
    connect(teacheredit, &QLineEdit::textEdited, this, &TimetablePage::teachereditChange);
    connect(classroomedit, &QLineEdit::textEdited, this, &TimetablePage::classroomeditChange);
    connect(ttcolorbox, &QComboBox::activated, this, &TimetablePage::ttcolorboxChange);
    connect(lessonpicker1, &QTimeEdit::timeChanged, this, &TimetablePage::lessonpicker1Change);
    connect(lessonpicker2, &QTimeEdit::timeChanged, this, &TimetablePage::lessonpicker2Change);
    // A time that was refused does not stay shown as if it were stored.
    for (QTimeEdit *picker : {lessonpicker1, lessonpicker2}) {
        // On leaving a picker, the selected lesson is shown again, so a refused time snaps back to
        // the stored one.
        connect(picker, &QTimeEdit::editingFinished, this, [this] {
            if (editorsstore())
                showlesson(selectedlesson);
        });
    }
    return box;
}

QWidget *TimetablePage::buildviewcontrols()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);

    ttnewlessonbutton = new QToolButton(box);
    ttnewlessonbutton->setObjectName(QStringLiteral("ttnewlessonbutton"));
    ttnewlessonbutton->setText(QStringLiteral("New lesson"));
    ttnewlessonbutton->setCheckable(true);
    settranslatable(ttnewlessonbutton, TransKind::speedbutton);
    ttdeletebutton = namedbutton("ttdeletebutton", QStringLiteral("Delete lesson"), box);
    showelapsedcheck = new QCheckBox(QStringLiteral("Show elapsed time"), box);
    showelapsedcheck->setObjectName(QStringLiteral("showelapsedcheck"));
    settranslatable(showelapsedcheck, TransKind::checkbox);
    auto *buttons = new QWidget(box);
    auto *buttonrow = new QHBoxLayout(buttons);
    buttonrow->setContentsMargins(0, 0, 0, 0);
    buttonrow->addWidget(ttnewlessonbutton);
    buttonrow->addWidget(ttdeletebutton);
    buttonrow->addWidget(showelapsedcheck);
    buttonrow->addStretch(1);
    grid->addWidget(buttons, 0, 0, 1, 7);

    // Two rows, so that the page stays as narrow as the others.
    timelinepicker1 = timepicker("timelinepicker1", box);
    timelinepicker2 = timepicker("timelinepicker2", box);
    QLabel *startslabel = caption("Timeline starts:", timelinepicker1, box);
    QLabel *endslabel = caption("Timeline ends:", timelinepicker2, box);
    grid->addWidget(startslabel, 1, 0);
    grid->addWidget(timelinepicker1, 1, 1);
    grid->addWidget(endslabel, 1, 2);
    grid->addWidget(timelinepicker2, 1, 3);
    // The timeline controls and the table controls share the cells of row 1, and showmodecontrols
    // shows one set.
    timelinecontrols_ = {buttons, startslabel, timelinepicker1, endslabel, timelinepicker2};

    showlessonsspin = spin("showlessonsspin", 1, 15, box);
    QLabel *showlabel = caption("Display lessons:", showlessonsspin, box);
    grid->addWidget(showlabel, 1, 0);
    grid->addWidget(showlessonsspin, 1, 1);
    tablecontrols_ = {showlabel, showlessonsspin};

    lessoninpixelsspin = spin("lessoninpixelsspin", 1, 99, box);
    grid->setColumnStretch(4, 1);
    grid->addWidget(caption("Lesson in pixels:", lessoninpixelsspin, box), 1, 5);
    grid->addWidget(lessoninpixelsspin, 1, 6);

    connect(ttnewlessonbutton, &QToolButton::clicked, this, &TimetablePage::ttnewlessonbuttonClick);
    connect(ttdeletebutton, &QPushButton::clicked, this, &TimetablePage::ttdeletebuttonClick);
    connect(showelapsedcheck, &QCheckBox::clicked, this,
            [this](bool on) { settings_.setflag(Setting::showelapsedcheck, on); });
    connect(timelinepicker1, &QTimeEdit::timeChanged, this, &TimetablePage::timelinepicker1Change);
    connect(timelinepicker2, &QTimeEdit::timeChanged, this, &TimetablePage::timelinepicker2Change);
    for (QTimeEdit *picker : {timelinepicker1, timelinepicker2})
        connect(picker, &QTimeEdit::editingFinished, this, &TimetablePage::readsettings);
    connect(showlessonsspin, &QSpinBox::valueChanged, this,
            [this](int n) { settings_.setnumber(Setting::showlessonsspin, n); });
    connect(lessoninpixelsspin, &QSpinBox::valueChanged, this,
            [this](int n) { settings_.setnumber(Setting::lessoninpixels, n); });
    return box;
}

void TimetablePage::settingchanged(Setting which)
{
    // twoweeks toggles the week buttons and jumps to this week, tttype recomputes the week code,
    // and the view options are re-read. Other settings are ignored here.
    switch (which) {
    case Setting::twoweeks: evenoddcheckClick(); break;
    case Setting::tttype: tttypecomboChange(); break;
    case Setting::showlessonsspin:
    case Setting::lessoninpixels:
    case Setting::timelinepicker1:
    case Setting::timelinepicker2:
    case Setting::showelapsedcheck:
    case Setting::weekendeducation:
    case Setting::weekstarts:
        readsettings();
        break;
    default: break;
    }
}

void TimetablePage::readsettings()
{
    // The blockers keep the refilled controls from writing the same values back to the settings.
    const QSignalBlocker b1(showlessonsspin), b2(lessoninpixelsspin), b3(timelinepicker1),
        b4(timelinepicker2);
    showlessonsspin->setValue(settings_.number(Setting::showlessonsspin));
    lessoninpixelsspin->setValue(settings_.number(Setting::lessoninpixels));
    showelapsedcheck->setChecked(settings_.flag(Setting::showelapsedcheck));
    // The timeline's first and last minutes come from the two stored times through ttrange.
    const TtRange range = ttrange(settings_.time(Setting::timelinepicker1), settings_.time(Setting::timelinepicker2));
    ttfirstminute = range.firstminute;
    ttlastminute = range.lastminute;
    timelinepicker1->setTime(timeof(ttfirstminute));
    timelinepicker2->setTime(timeof(ttlastminute));
    repaintview();
}

void TimetablePage::showmodecontrols()
{
    // A tttype of 1 is the timeline mode, the one that view() also marks as timelinetype.
    const bool timeline = settings_.number(Setting::tttype) == 1;
    for (QWidget *w : timelinecontrols_)
        w->setVisible(timeline);
    for (QWidget *w : tablecontrols_)
        w->setVisible(!timeline);
}

void TimetablePage::resetview()
{
    // -1 means no lesson.
    selectedlesson = -1;
    hoveredlesson = -1;
    lasthoveredlesson = -1;
    dragging = false;
    editorsfilled = false;
    if (ttnewlessonbutton)
        ttnewlessonbutton->setChecked(false);
    showlesson(-1);
}

void TimetablePage::repaintview()
{
    // The box is as wide as its picture, so the scroll area can scroll it.
    const QSize size(ttpicturewidth(view()), ttpictureheight);
    if (timetablebox->minimumSize() != size)
        timetablebox->setMinimumSize(size);
    timetablebox->update();
}

TtView TimetablePage::view() const
{
    TtView v;
    v.weekcode = weekcode;
    v.timelinetype = settings_.number(Setting::tttype) == 1;
    v.lessoninpixels = settings_.number(Setting::lessoninpixels);
    v.showlessons = settings_.number(Setting::showlessonsspin);
    v.firstminute = ttfirstminute;
    v.lastminute = ttlastminute;
    v.weekendeducation = settings_.flag(Setting::weekendeducation);
    v.weekstarts = settings_.number(Setting::weekstarts);
    v.hovered = hoveredlesson;
    v.placing = ttnewlessonbutton->isChecked();
    v.inhand = lessoninhand;
    v.showelapsed = settings_.flag(Setting::showelapsedcheck);
    v.now = clock_.now();
    return v;
}

void TimetablePage::paintbox()
{
    // The picture is painted at scale 1.0 for the box's height. When the box is wider, white fills
    // the rest.
    const QImage picture = ttpaint(db_.timetable, view(), 1.0, timetablebox->height());
    QPainter painter(timetablebox);
    painter.drawImage(0, 0, picture);
    painter.fillRect(QRect(picture.width(), 0, timetablebox->width() - picture.width(), timetablebox->height()),
                     Qt::white);
}

bool TimetablePage::eventFilter(QObject *watched, QEvent *event)
{
    // Objects other than the box go to the base class.
    if (watched != timetablebox)
        return PageWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: paintbox(); return true;
    case QEvent::MouseButtonPress:
        timetableboxMouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    case QEvent::MouseMove:
        timetableboxMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease: timetableboxMouseUp(); return true;
    // Leave is handled but not consumed; the box's paint and mouse events are consumed.
    case QEvent::Leave: timetableboxMouseLeave(); return false;
    default: return false;
    }
}

void TimetablePage::setweek(int week)
{
    // Choosing the week already shown does nothing, so the selection survives a second click.
    if (weekspin == week)
        return;
    weekspin = week;
    weekspinChange();
}

void TimetablePage::weekspinChange()
{
    // The week code depends on both the week and the timetable mode, so a mode change also goes
    // through here.
    weekcode = weekcodefor(weekspin, settings_.number(Setting::tttype));
    // A lesson of another week or mode must not stay selected for editing.
    resetview();
    showmodecontrols();
    repaintview();
}

void TimetablePage::tttypecomboChange()
{
    weekspinChange();
}

void TimetablePage::evenbuttonClick()
{
    evenbutton->setChecked(true);
    // Week 1 is the even week and week 2 the odd one.
    setweek(1);
}

void TimetablePage::oddbuttonClick()
{
    oddbutton->setChecked(true);
    setweek(2);
}

void TimetablePage::BitBtn29Click()
{
    // A thisweek result of 1 shows the even week; anything else shows the odd one.
    if (thisweek(clock_.today(), settings_.flag(Setting::twoweeks)) == 1)
        evenbuttonClick();
    else
        oddbuttonClick();
}

void TimetablePage::SpeedButton3Click()
{
    // Swapping the weeks moves lessons, so the held indexes are cleared before the save.
    switchweeks(db_.timetable, settings_.number(Setting::tttype));
    resetview();
    repaintview();
    savetimetable();
}

void TimetablePage::evenoddcheckClick()
{
    const bool two = settings_.flag(Setting::twoweeks);
    for (QWidget *w : std::initializer_list<QWidget *>{evenbutton, oddbutton, thisweekbutton, switchbutton})
        w->setVisible(two);
    // Showing or hiding the week buttons also jumps to the current week.
    BitBtn29Click();
}

void TimetablePage::savetimetable()
{
    // OwnChange marks this save as the page's own, so the Database::changed handler does not reset
    // the view.
    const OwnChange own(*this);
    db_.savetimetable();
}

void TimetablePage::showlesson(int index)
{
    // For an index outside db_.timetable, the editors are disabled and keep their old contents.
    const bool valid = index >= 0 && index < int(db_.timetable.size());
    const QList<QWidget *> editors = {subjectedit,   teacheredit,   classroomedit,
                                      ttcolorbox,    lessonpicker1, lessonpicker2};
    for (QWidget *w : editors)
        w->setEnabled(valid);
    // Only the selected lesson is editable; a hovered one is shown read-only.
    showingselected_ = valid && index == selectedlesson;
    if (!valid)
        return;
    // While editorsfilled is false, editorsstore and the picker handlers store nothing.
    editorsfilled = false;
    {
        const QSignalBlocker b1(subjectedit), b2(teacheredit), b3(classroomedit), b4(ttcolorbox),
            b5(lessonpicker1), b6(lessonpicker2);
        const TLessonRec &l = db_.timetable[index];
        // Setting a text drops the selection and the cursor: only a change is set.
        for (const auto &[edit, text] : {std::pair{subjectedit, l.subject.text()},
                                         std::pair{teacheredit, l.teacher.text()},
                                         std::pair{classroomedit, l.classroom.text()}}) {
            if (edit->text() != text)
                edit->setText(text);
        }
        // A colour that is not in the list gives index -1, which ttcolorboxChange ignores.
        ttcolorbox->setCurrentIndex(ttcolorbox->findData(l.color));
        // A hovered lesson is only shown: typing must not seem to change it.
        // A time being typed for the selected lesson stays as typed.
        for (const auto &[picker, minutes] : {std::pair{lessonpicker1, l.start}, std::pair{lessonpicker2, l.end}}) {
            if (typing(picker))
                continue;
            picker->setTime(timeof(minutes));
            picker->setReadOnly(!showingselected_);
        }
        for (QLineEdit *edit : {subjectedit, teacheredit, classroomedit})
            edit->setReadOnly(!showingselected_);
    }
    editorsfilled = true;
}

bool TimetablePage::editorsstore() const
{
    // Storing needs filled editors that show the selected lesson, and a selection inside the
    // table.
    return editorsfilled && showingselected_ && selectedlesson >= 0 && selectedlesson < int(db_.timetable.size());
}

void TimetablePage::timetableboxMouseDown(QPoint pos)
{
    // A time typed for the selected lesson counts before another is chosen.
    for (QTimeEdit *picker : {lessonpicker1, lessonpicker2}) {
        if (picker->hasFocus())
            picker->clearFocus();
    }
    // When placing, the lesson in hand is appended, the button is released and the new last index
    // is selected.
    if (ttnewlessonbutton->isChecked()) {
        db_.timetable.push_back(lessoninhand);
        ttnewlessonbutton->setChecked(false);
        selectedlesson = int(db_.timetable.size()) - 1;
        showlesson(selectedlesson);
        repaintview();
    } else {
        // The hit test gives the index under the pointer, or a negative value when there is none.
        selectedlesson = tthittest(db_.timetable, view(), pos.x(), pos.y());
        showlesson(selectedlesson);
        if (selectedlesson >= 0) {
            lessoninhand = db_.timetable[selectedlesson];
            // grabx is the pointer's offset from the lesson's x, so a drag keeps the lesson at the
            // point where it was grabbed.
            grabx = pos.x() - ttlessonx(view(), lessoninhand, true);
            // Dragging is only possible when weekcode is at least 1.
            if (weekcode >= 1)
                dragging = true;
        }
    }
    if (subjectedit->isEnabled()) {
        // Selected whole, so that typing replaces the subject ("New lesson").
        subjectedit->setFocus();
        subjectedit->selectAll();
    }
}

void TimetablePage::timetableboxMouseMove(QPoint pos)
{
    if (ttnewlessonbutton->isChecked() || dragging) {
        // While placing or dragging, ttdragstep moves the lesson in hand with the pointer.
        ttdragstep(lessoninhand, view(), pos, grabx);
        // Only shown: filling the pickers stores nothing.
        const QSignalBlocker b1(lessonpicker1), b2(lessonpicker2);
        lessonpicker1->setTime(timeof(lessoninhand.start));
        lessonpicker2->setTime(timeof(lessoninhand.end));
        repaintview();
    }
    hoveredlesson = tthittest(db_.timetable, view(), pos.x(), pos.y());
    // A repaint, a cursor change and a refill of the editors happen only when the hovered lesson
    // changes.
    if (hoveredlesson != lasthoveredlesson) {
        repaintview();
        timetablebox->setCursor(hoveredlesson >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Hovering shows that lesson; otherwise the editors fall back to the selected one.
        showlesson(hoveredlesson >= 0 ? hoveredlesson : selectedlesson);
        lasthoveredlesson = hoveredlesson;
    }
    // Each move writes the dragged copy back into the table.
    if (dragging && selectedlesson >= 0 && selectedlesson < int(db_.timetable.size()))
        db_.timetable[selectedlesson] = lessoninhand;
}

void TimetablePage::timetableboxMouseUp()
{
    dragging = false;
    // Every release sorts, repaints and saves, even without a drag.
    sorttimetable(db_.timetable, selectedlesson);
    // The hovered index may name another lesson after the sort.
    hoveredlesson = lasthoveredlesson = -1;
    repaintview();
    savetimetable();
}

void TimetablePage::timetableboxMouseLeave()
{
    showlesson(selectedlesson);
}

void TimetablePage::ttnewlessonbuttonClick()
{
    if (ttnewlessonbutton->isChecked()) {
        // The new lesson is on day 1 from 8:00 to 8:45 (480 to 525 minutes), in the week code now
        // shown, and named by the button's text cut to 255 characters.
        lessoninhand = TLessonRec{};
        lessoninhand.subject = ttnewlessonbutton->text().left(maxtext);
        lessoninhand.color = lessonwhite;
        lessoninhand.day = 1;
        lessoninhand.week = qint8(weekcode);
        lessoninhand.start = 8 * 60;
        lessoninhand.end = 8 * 60 + 45;
        lessoninhand.number = 0;
        // The pointer holds the new 45-minute lesson at its middle.
        grabx = ttround(settings_.number(Setting::lessoninpixels) / 60.0 * 22.5);
    }
    repaintview();
}

void TimetablePage::ttdeletebuttonClick()
{
    // A lesson is deleted only when weekcode is at least 1 and a lesson is selected. The save
    // below runs either way.
    if (weekcode >= 1 && selectedlesson >= 0 && selectedlesson < int(db_.timetable.size())) {
        db_.timetable.erase(db_.timetable.begin() + selectedlesson);
        selectedlesson = -1;
        hoveredlesson = lasthoveredlesson = -1;
        dragging = false;
        showlesson(-1);
        repaintview();
    }
    savetimetable();
}

void TimetablePage::storetext(QLineEdit *edit, ShortString<255> TLessonRec::*field)
{
    if (!editorsstore())
        return;
    // The text is cut to 255 characters to fit the field.
    db_.timetable[selectedlesson].*field = edit->text().left(maxtext);
    repaintview();
    savetimetable();
}

void TimetablePage::subjecteditChange()
{
    storetext(subjectedit, &TLessonRec::subject);
}

void TimetablePage::teachereditChange()
{
    storetext(teacheredit, &TLessonRec::teacher);
}

void TimetablePage::classroomeditChange()
{
    storetext(classroomedit, &TLessonRec::classroom);
}

void TimetablePage::ttcolorboxChange()
{
    if (!editorsstore() || ttcolorbox->currentIndex() < 0)
        return;
    // The item data holds the colour's number.
    db_.timetable[selectedlesson].color = ttcolorbox->currentData().toInt();
    repaintview();
    savetimetable();
}

// The pickers speak only for the selected lesson: a hovered one is shown
// read-only and filling them is quiet, so a finished time is the selected
// lesson's even while the pointer shows another. It is stored only when the
// start stays before the end.
void TimetablePage::lessonpicker1Change()
{
    // With a stored end of 525 (8:45), a start of 490 (8:10) is stored and 540 (9:00) is refused.
    if (!editorsfilled || selectedlesson < 0 || selectedlesson >= int(db_.timetable.size())
        || minutesof(lessonpicker1) >= db_.timetable[selectedlesson].end)
        return;
    setlessontime(true, minutesof(lessonpicker1));
    savetimetable();
}

void TimetablePage::lessonpicker2Change()
{
    // The end must stay after the stored start.
    if (!editorsfilled || selectedlesson < 0 || selectedlesson >= int(db_.timetable.size())
        || minutesof(lessonpicker2) <= db_.timetable[selectedlesson].start)
        return;
    setlessontime(false, minutesof(lessonpicker2));
    savetimetable();
}

void TimetablePage::setlessontime(bool isstart, int minutes)
{
    if (selectedlesson < 0 || selectedlesson >= int(db_.timetable.size()))
        return;
    auto set = [&](TLessonRec &l) { (isstart ? l.start : l.end) = minutes; };
    // A weekcode above 0 changes only the selected lesson. Otherwise every lesson with the same
    // number and week code gets the new time.
    if (weekcode > 0) {
        set(db_.timetable[selectedlesson]);
    } else {
        const qint8 number = db_.timetable[selectedlesson].number;
        for (TLessonRec &l : db_.timetable) {
            if (l.number == number && l.week == weekcode)
                set(l);
        }
    }
    repaintview();
    // Sorting follows the change, so a new start can move the lesson in the list.
    sorttimetable(db_.timetable, selectedlesson);
}

void TimetablePage::BitBtn31Click()
{
    // Printing uses the current lessons and the same view as the screen.
    printform_.showtimetable(db_.timetable, view());
}

void TimetablePage::timelinepicker1Change()
{
    // A timeline start is stored only while it stays before the end; otherwise readsettings
    // restores the stored time when editing ends.
    if (timelinepicker2->time() > timelinepicker1->time())
        settings_.settime(Setting::timelinepicker1, timelinepicker1->time());
}

void TimetablePage::timelinepicker2Change()
{
    if (timelinepicker2->time() > timelinepicker1->time())
        settings_.settime(Setting::timelinepicker2, timelinepicker2->time());
}
