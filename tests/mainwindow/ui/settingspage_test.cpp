// The Settings page in the main window: what each control stores and what
// the rest of the program does with it, the colours, the autostart entry,
// the maker's pages and the about box.

#include "mainwindow/ui/mainwindow.h"

#include "database/database.h"
#include "database/settings.h"
#include "mainwindow/ui/aboutbox.h"
#include "mainwindow/makerpages.h"
#include "mainwindow/ui/overviewpage.h"
#include "mainwindow/ui/settingspage.h"
#include "platform/autostart.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/pictures.h"
#include "platform/shell.h"
#include "paintedtext.h"
#include "testsupport.h"
#include "uitestsupport.h"
#include "windowsupport.h"
#include "widgets/language.h"
#include "widgets/ui/linklabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cmath>

using testsupport::readfile;
using testsupport::RecordingPrompter;
using testsupport::writefile;

namespace {

// Fixture for the tests below. Each test gets its own settings folder inside a temporary
// directory, a clock that never moves, a RecordingPrompter whose boxes, questions and answer the
// tests read and set, and a web opener that only collects addresses. Call start() before page() or
// control(), since both reach the widgets through form.
class SettingsPageTest : public ::testing::Test
{
protected:
    SettingsPageTest()
    {
        // The clock always returns the same moment, so any date the window shows can be checked
        // against a fixed text.
        clock.setsource([] { return QDateTime(QDate(2026, 12, 8), QTime(10, 0)); });
        // Each page the program would open is appended to opened and reported as opened, so tests
        // compare addresses and no browser starts.
        setwebpageopener([this](const QUrl &url) {
            opened << url.toString();
            return true;
        });
    }
    // The opener captures this fixture, so it is cleared here; otherwise a later test would write
    // into a destroyed list.
    ~SettingsPageTest() override { setwebpageopener({}); }

    // The main window started over the settings file `ini` (none when empty).
    void start(const QByteArray &ini = {})
    {
        // The order matters. create() builds the window, then the settings file is written, then
        // programstart() runs. The first test shows that programstart() is where stored values
        // reach the controls.
        form = StartedWindows(db, settings, language, clock);
        ASSERT_TRUE(form.create());
        // An empty ini writes no file, so programstart() runs on defaults, such as the default
        // welcome note that the second test extends.
        if (!ini.isEmpty()) {
            ASSERT_TRUE(writefile(db.path(settingsfilename), ini));
        }
        // The path contains a space, which the autostart test expects to see quoted in the Exec
        // line.
        page()->setprogrampath(QStringLiteral("/opt/My Apps/quillmoter"));
        ASSERT_TRUE(form->programstart());
        // Runs after programstart(). The colour test compares backgrounds straight after start(),
        // so it relies on this order.
        form->setcolors();
    }

    // A second run of the program over the same folder, with `ini` as its settings.
    StartedWindows startagain(const QByteArray &ini)
    {
        // The first window is dropped before the second is built. A separate Settings in later
        // keeps the first run's values in settings apart from what the second run reads.
        form.reset();
        later = std::make_unique<Settings>();
        // Unlike start(), this writes the ini before create().
        StartedWindows again(db, *later, language, clock);
        EXPECT_TRUE(writefile(db.path(settingsfilename), ini));
        EXPECT_TRUE(again.create());
        EXPECT_TRUE(again->programstart());
        // Returned by value. Callers hold it as again while they check later or the new window.
        return again;
    }

    // Valid only while form holds a started window, that is, between start() and the end of the
    // test.
    SettingsPage *page() const { return form->pages().settings; }
    template <class W>
    W *control(const char *name) const
    {
        // Searches the whole window by object name. If the name is missing, the test fails with
        // that name and null is returned.
        W *w = form->findChild<W *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Shows the window and selects a page of the stacked widget. processEvents lets layouts and
    // show-time filling finish before the test measures or clicks.
    void showpage(Page which)
    {
        form->show();
        form->findChild<QStackedWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(which);
        QApplication::processEvents();
    }
    // Near the left end, where a check box has its box whatever its width.
    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(8, w->width() / 2), w->height() / 2)); }
    // Reads the Window role of the widget's palette, where the tests expect both toolbar and page
    // colours to appear.
    QColor background(const char *name) const
    {
        return form->findChild<QWidget *>(QLatin1String(name))->palette().color(QPalette::Window);
    }

    // Declared first, so the folder exists before db takes its path from it, and it is removed
    // after everything else.
    QTemporaryDir dir;
    Database db{dir.filePath(QStringLiteral("Quillmoter/"))};
    Settings settings;
    Language language;
    Clock clock;
    RecordingPrompter answers;
    QStringList opened;
    // Declared after the objects it is built over, so it is destroyed before them.
    StartedWindows form;
    // Settings of the second run made by startagain(). It lives in the fixture so checks through
    // later outlive that call.
    std::unique_ptr<Settings> later;
};

} // namespace

TEST_F(SettingsPageTest, TheControlsShowTheStoredSettings)
{
    // CRLF lines, one key per control checked below. For example, InSchool=0 leaves CheckBox1
    // unticked and memoedit=3 selects the fourth entry.
    start("[Settings]\r\nInSchool=0\r\ncheckversion=0\r\n2weeks=1\r\ntttype=1\r\nsuma=2\r\ndigitalclock=1\r\n"
          "weekstarts=1\r\nmemoedit=3\r\nextedit=/usr/bin/abiword\r\nwelcomenote=Hello class\r\n"
          "dateformat=YYYY-MM-DD\r\nbarcolor=clRed\r\nbutton3visible=0\r\nannilang=slovak\r\n");
    EXPECT_FALSE(control<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("checkversion")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("evenoddcheck")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_EQ(control<QComboBox>("tttypecombo")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>("ComboBox2")->currentIndex(), 2);
    EXPECT_TRUE(control<QRadioButton>("digitalclock")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("analogclock")->isChecked());
    EXPECT_EQ(control<QComboBox>("weekstarts")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>("memoedit")->currentIndex(), 3);
    EXPECT_EQ(control<QLineEdit>("extedit")->text(), QStringLiteral("/usr/bin/abiword"));
    EXPECT_EQ(control<QLineEdit>("Edit5")->text(), QStringLiteral("Hello class"));
    // The stored format is upper case while the entry is lower case, so the match between them
    // ignores case.
    EXPECT_EQ(control<QComboBox>("ComboBox6")->currentText(), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(control<QComboBox>("ComboBox7")->currentData().toString(), QStringLiteral("slovak"));
    // The colour is named rather than numbered, and it reads back as pure red.
    EXPECT_EQ(control<ColourSwatch>("Shape10")->colour(), QColor(Qt::red));
    // button3visible=0 unticks the third entry, while the fourth, which has no key here, stays
    // ticked.
    EXPECT_EQ(control<QListWidget>("CheckListBox2")->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(control<QListWidget>("CheckListBox2")->item(3)->checkState(), Qt::Checked);
}

TEST_F(SettingsPageTest, ChoicesAreStoredAndTakeEffectAtOnce)
{
    start();
    showpage(pagesettings);
    auto *format = control<QComboBox>("ComboBox6");
    format->setCurrentIndex(format->findText(QStringLiteral("yyyy-mm-dd")));
    // setCurrentIndex alone does not emit activated, and the page reacts to activated, so the test
    // emits it by hand.
    emit format->activated(format->currentIndex());
    EXPECT_EQ(settings.text(Setting::dateformat), QStringLiteral("yyyy-mm-dd"));
    // The overview's date label changes at once, showing the fixed clock's day year first.
    EXPECT_EQ(form->pages().overview->findChild<QLabel *>(QStringLiteral("datelabel"))->text(), QStringLiteral("2026-12-08"));

    // keyClicks appends to the default note, so both the stored text and the overview gain one
    // more "!".
    QTest::keyClicks(control<QLineEdit>("Edit5"), QStringLiteral("!"));
    EXPECT_EQ(settings.text(Setting::welcomenote), QStringLiteral("Welcome to Quillmoter organizer!!"));
    EXPECT_EQ(form->pages().overview->findChild<QLabel *>(QStringLiteral("welcome"))->text(),
              QStringLiteral("Welcome to Quillmoter organizer!!"));

    // CheckBox1 starts ticked by default, so this click turns school off: the lesson panel hides
    // and inschooloff shows.
    click(control<QCheckBox>("CheckBox1"));
    EXPECT_FALSE(settings.flag(Setting::inschool));
    EXPECT_FALSE(form->pages().overview->findChild<QWidget *>(QStringLiteral("lessonpanel"))->isVisible());
    // Checked relative to the overview because the settings page is current, so the overview
    // itself is hidden and isVisible would be false.
    EXPECT_TRUE(form->pages().overview->findChild<QWidget *>(QStringLiteral("inschooloff"))->isVisibleTo(form->pages().overview));
    // "Check for updates" leaves the lesson panel as it is.
    click(control<QCheckBox>("checkversion"));
    EXPECT_FALSE(settings.flag(Setting::checkversion));
    // The panel is still hidden, which shows the update flag does not rerun the school toggle.
    EXPECT_FALSE(form->pages().overview->findChild<QWidget *>(QStringLiteral("lessonpanel"))->isVisibleTo(form->pages().overview));

    click(control<QRadioButton>("digitalclock"));
    EXPECT_TRUE(settings.flag(Setting::digitalclock));
    // Emitted without changing the current index, so the stored number follows the signal's index
    // alone.
    emit control<QComboBox>("memoedit")->activated(0);
    EXPECT_EQ(settings.number(Setting::memoedit), 0);
    // findData picks the entry by its stored language name, not by its caption.
    emit control<QComboBox>("ComboBox7")->activated(control<QComboBox>("ComboBox7")->findData("slovak"));
    EXPECT_EQ(settings.text(Setting::annilang), QStringLiteral("slovak"));
}

// Luminance contrast of two colours, 1 (none) to 21 (black on white).
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance as in sRGB: each channel is linearised, then weighted by how bright it
    // looks.
    auto luminance = [](const QColor &c) {
        auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Worked example: white has luminance 1 and black 0, giving (1 + 0.05) / (0 + 0.05) = 21. Two
    // equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The commonest colour of `picture` inside `rect`: what a text stands on.
QColor commonest(const QImage &picture, const QRect &rect)
{
    QHash<QRgb, int> seen;
    // Clipped to the picture, so a text rectangle that reaches past the grabbed image counts only
    // pixels inside it.
    const QRect inside = rect.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++seen[picture.pixel(x, y)];
    }
    // most starts at -1, so the first colour seen always wins at first. On an empty area best
    // stays 0 and the result is black. Ties go to whichever entry QHash yields first, and that
    // order is unspecified.
    QRgb best = 0;
    int most = -1;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    // fromRgb of a QRgb ignores the alpha byte, so only the pixel's red, green and blue are
    // compared.
    return QColor::fromRgb(best);
}

// The page captions on the toolbar and the version under the logo read on
// any toolbar colour, on a lit button as on the others: each is drawn in a
// colour that stands out from what lies under it.
TEST_F(SettingsPageTest, TheNavigationReadsOnAnyToolbarColour)
{
    start();
    form->show();
    QWidget *column = control<QWidget>("navcolumn");
    // clNavy, clBlack, clPurple, clBlue, clMaroon, clGray, the default, clWhite, clYellow
    for (quint32 colour : {0x800000u, 0x000000u, 0x800080u, 0xFF0000u, 0x000080u, 0x808080u, defaultcolour, 0xFFFFFFu,
                           0x00FFFFu}) {
        // No setcolors() call follows, so the column must repaint from the setting change alone
        // before it is grabbed.
        settings.setcolour(Setting::barcolor, colour);
        const QImage picture = column->grab().toImage();
        QStringList seen;
        // Each text the column painted comes with its colour and rectangle. Blank texts are
        // skipped because there is nothing to read.
        for (const testsupport::PaintedText &t : testsupport::paintedtexts(column)) {
            if (t.text.trimmed().isEmpty())
                continue;
            seen << t.text;
            // The rectangle is rounded out to whole pixels. Its most common pixel is taken as the
            // background, since glyph strokes cover fewer pixels than the fill around them.
            const QColor under = commonest(picture, t.rect.toAlignedRect());
            // 4.5 is the least contrast accepted for every caption. A failure prints the text,
            // both colours and the toolbar value.
            EXPECT_GE(contrast(t.colour, under), 4.5)
                << qPrintable(t.text) << " in " << qPrintable(t.colour.name()) << " on " << qPrintable(under.name())
                << " (toolbar " << std::hex << colour << ")";
        }
        // Guards against passing with nothing painted: both page captions and the version must be
        // among the drawn texts.
        EXPECT_TRUE(seen.contains(QStringLiteral("Overview")) && seen.contains(QStringLiteral("Settings"))
                    && seen.contains(QStringLiteral("2.1")))
            << qPrintable(seen.join(u' '));
    }
}

TEST_F(SettingsPageTest, ColoursFromTheSwatchesAndBackToTheDefaults)
{
    start();
    // Turns the stored default value into the QColor that toolbar and pages both show before any
    // change.
    const QColor standard = wincolor(defaultcolour);
    EXPECT_EQ(background("navcolumn"), standard);
    EXPECT_EQ(background("TabSheet8"), standard);

    QColor offered;
    // The colour dialog is replaced by one that records the colour it opens with and always picks
    // 10, 20, 30.
    page()->setcolourdialog([&offered](const QColor &initial) -> std::optional<QColor> {
        offered = initial;
        return QColor(10, 20, 30);
    });
    showpage(pagesettings);
    click(control<ColourSwatch>("Shape10"));
    EXPECT_EQ(offered, standard) << "the dialog starts at the swatch's colour";
    // Stored as 0x00BBGGRR. Red 10 is 0x0A in the low byte, green 20 is 0x14 and blue 30 is 0x1E,
    // giving 0x001E140A.
    EXPECT_EQ(settings.colour(Setting::barcolor), 0x001E140Au);
    EXPECT_EQ(background("navcolumn"), QColor(10, 20, 30));
    EXPECT_EQ(control<ColourSwatch>("Shape10")->colour(), QColor(10, 20, 30));
    // Shape10 changes only the toolbar. Shape11, clicked next, changes every page, TabSheet8
    // included.
    EXPECT_EQ(background("TabSheet1"), standard) << "the pages keep theirs";

    click(control<ColourSwatch>("Shape11"));
    EXPECT_EQ(background("TabSheet1"), QColor(10, 20, 30));
    EXPECT_EQ(background("TabSheet8"), QColor(10, 20, 30));

    // Cancelled: nothing changes.
    page()->setcolourdialog([](const QColor &) { return std::nullopt; });
    // The dialog returns nothing, so bgcolor keeps the value Shape11 set before.
    click(control<ColourSwatch>("Shape11"));
    EXPECT_EQ(settings.colour(Setting::bgcolor), 0x001E140Au);

    // BitBtn17 resets both colours to the default and repaints the toolbar, the pages and the
    // swatch.
    click(control<QPushButton>("BitBtn17"));
    EXPECT_EQ(settings.colour(Setting::barcolor), defaultcolour);
    EXPECT_EQ(settings.colour(Setting::bgcolor), defaultcolour);
    EXPECT_EQ(background("navcolumn"), standard);
    EXPECT_EQ(background("TabSheet1"), standard);
    EXPECT_EQ(control<ColourSwatch>("Shape11")->colour(), standard);
    EXPECT_TRUE(page()->isVisible()) << "the page stays";
}

TEST_F(SettingsPageTest, TheAutostartEntryFollowsTheCheckBox)
{
    // The entry is removed first, so finding it afterwards proves start() wrote it.
    const QString entry = autostart::entrypath();
    QFile::remove(entry);
    start();
    // Written at start, as the setting is on by default.
    ASSERT_TRUE(QFileInfo::exists(entry));
    // The path is quoted because it contains a space, and the entry passes -h.
    EXPECT_TRUE(readfile(entry)->contains("Exec=\"/opt/My Apps/quillmoter\" -h\n"));

    showpage(pagesettings);
    // Each click writes or removes the entry at once; three clicks leave it removed.
    click(control<QCheckBox>("CheckBox4"));
    EXPECT_FALSE(settings.flag(Setting::startup));
    EXPECT_FALSE(QFileInfo::exists(entry));
    click(control<QCheckBox>("CheckBox4"));
    EXPECT_TRUE(QFileInfo::exists(entry));
    click(control<QCheckBox>("CheckBox4"));
    EXPECT_FALSE(QFileInfo::exists(entry));
    // No box is raised by any of the toggling.
    EXPECT_TRUE(answers.boxes.empty());

    // Off at the next start: the entry stays away, and nothing is said.
    auto again = startagain("[Settings]\r\nstartup=0\r\n");
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_TRUE(answers.boxes.empty());
}

TEST_F(SettingsPageTest, TheBalloonOptionNeedsTheTray)
{
    start();
    showpage(pagesettings);
    auto *balloon = control<QCheckBox>("showballoon");
    EXPECT_TRUE(balloon->isEnabled());
    // Turning the tray off disables the balloon box but keeps its tick, and the window no longer
    // hides to the tray.
    click(control<QCheckBox>("CheckBox5"));
    EXPECT_FALSE(settings.flag(Setting::usetray));
    EXPECT_FALSE(balloon->isEnabled());
    EXPECT_TRUE(balloon->isChecked()) << "it keeps its tick";
    EXPECT_FALSE(form->hidestotray());
    click(control<QCheckBox>("CheckBox5"));
    EXPECT_TRUE(balloon->isEnabled());
}

TEST_F(SettingsPageTest, TheMoonMakesRoomForTheClockAndTheDayBarForTheList)
{
    start();
    showpage(pageoverview);
    QWidget *clockface = form->pages().overview->findChild<QWidget *>(QStringLiteral("clock"));
    // The clock's x position in window coordinates, taken while the moon is shown.
    const int withmoon = clockface->mapTo(form.get(), QPoint()).x();
    settings.setflag(Setting::showmoon, false);
    // Lets the layout rearrange after the flag change before the clock is measured again.
    QApplication::processEvents();
    EXPECT_LT(clockface->mapTo(form.get(), QPoint()).x(), withmoon - 20) << "the clock moves left into the moon's place";
    settings.setflag(Setting::showmoon, true);
    QApplication::processEvents();
    EXPECT_EQ(clockface->mapTo(form.get(), QPoint()).x(), withmoon);

    showpage(pagecalendar);
    QWidget *list = form->findChild<QWidget *>(QStringLiteral("ListView1"));
    QWidget *bar = form->findChild<QWidget *>(QStringLiteral("daybar"));
    const int withbar = list->height();
    const int barheight = bar->height();
    // The bar must be more than 20 pixels tall, so the growth check below measures a real gap.
    ASSERT_GT(barheight, 20);
    settings.setflag(Setting::showcalbar, false);
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_GE(list->height(), withbar + barheight) << "the day list takes the bar's place";
    settings.setflag(Setting::showcalbar, true);
    QApplication::processEvents();
    EXPECT_EQ(list->height(), withbar);
}

TEST_F(SettingsPageTest, TheOtherNoteEditorIsChosenWithTheFileDialog)
{
    start();
    QString title;
    // Stands in for the file dialog: it records the caption and returns a fixed path. The empty
    // string returned further down stands for cancel.
    page()->setprogramdialog([&title](const QString &caption) {
        title = caption;
        return QStringLiteral("/usr/bin/libreoffice");
    });
    click(control<QPushButton>("BitBtn37"));
    EXPECT_EQ(title, QStringLiteral("Choose external editor"));
    EXPECT_EQ(settings.text(Setting::extedit), QStringLiteral("/usr/bin/libreoffice"));
    EXPECT_EQ(control<QLineEdit>("extedit")->text(), QStringLiteral("/usr/bin/libreoffice"));
    page()->setprogramdialog([](const QString &) { return QString(); });
    click(control<QPushButton>("BitBtn37"));
    // An empty answer leaves both the stored path and the field as they were.
    EXPECT_EQ(settings.text(Setting::extedit), QStringLiteral("/usr/bin/libreoffice")) << "cancelled";
}

// "settings.ini" holds windows-1250 text: the welcome note never takes a
// letter it cannot hold, and a program path that holds one is refused, each
// with the letters named, so a restart shows what was shown.
TEST_F(SettingsPageTest, TextsTheSettingsFileCannotHoldAreRefusedAndNamed)
{
    start();
    auto *note = control<QLineEdit>("Edit5");
    note->clear();
    // The smiley is dropped from the field as it is typed, and the rest of the text stays.
    testsupport::typetext(note, QStringLiteral("Ahoj \u263a!"));
    EXPECT_EQ(note->text(), QStringLiteral("Ahoj !"));
    // The box arrives after the keystroke rather than during it, so the test waits up to two
    // seconds for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.boxes.size() == 1; }, 2000));
    EXPECT_EQ(answers.boxes[0].text, QStringLiteral("These characters cannot be stored: \u263a\nPlease use other "
                                                    "characters."));

    page()->setprogramdialog([](const QString &) { return QStringLiteral("/opt/\u7de8\u96c6/editor"); });
    click(control<QPushButton>("BitBtn37"));
    ASSERT_EQ(answers.boxes.size(), 2u);
    // The refused letters follow the colon, separated by a space, and a line break comes after
    // them.
    EXPECT_TRUE(answers.boxes[1].text.contains(QStringLiteral(": \u7de8 \u96c6\n")));
    EXPECT_EQ(control<QLineEdit>("extedit")->text(), QString()) << "not shown as chosen";

    // Saved and read back by a second run: the note keeps its text without the smiley, and the
    // editor path stays empty.
    ASSERT_TRUE(form->savesettings());
    auto again = startagain(*readfile(db.path(settingsfilename)));
    EXPECT_EQ(later->text(Setting::welcomenote), QStringLiteral("Ahoj !"));
    EXPECT_EQ(later->text(Setting::extedit), QString());
}

TEST_F(SettingsPageTest, TheDonationBlockHidesAndComesBack)
{
    start();
    showpage(pageoverview);
    QWidget *box = form->findChild<QWidget *>(QStringLiteral("donatebox"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(form->findChild<QLabel *>(QStringLiteral("Memo1"))->text().contains(QStringLiteral("donation")));

    // The donation button opens the English donation page, since the language at start is english.
    click(control<QPushButton>("BitBtn18"));
    EXPECT_EQ(opened, QStringList({"https://quillmoter.example.org/index.php?art=make-a-donation&app=qmtr2.1"}));

    // Label78 hides the box and sets the flag. Saving writes it under a key that carries the
    // version.
    click(control<LinkLabel>("Label78"));
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(settings.flag(Setting::donationhidden));
    ASSERT_TRUE(form->savesettings());
    EXPECT_TRUE(readfile(db.path(settingsfilename))->contains("hidedonation2.1=1\r\n"));
    click(control<LinkLabel>("Label84"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(settings.flag(Setting::donationhidden));

    // Hidden in the file: hidden from the start.
    auto again = startagain("[Settings]\r\nhidedonation2.1=1\r\n");
    again->show();
    EXPECT_FALSE(again->findChild<QWidget *>(QStringLiteral("donatebox"))->isVisible());
}

TEST_F(SettingsPageTest, TheMakersPagesInTheLanguagesSite)
{
    // Donation addresses are chosen by language name. czech and slovak share one, and any other
    // name, a capitalised one included, gets the english address.
    EXPECT_EQ(donationaddress("czech"),
              "https://quillmoter.example.cz/index.php?art=prispet-libovolnou-castkou-podporit-muj-projekt&app=qmtr2.1");
    EXPECT_EQ(donationaddress("slovak"), donationaddress("czech"));
    EXPECT_EQ(donationaddress("english"),
              "https://quillmoter.example.org/index.php?art=make-a-donation&app=qmtr2.1");
    EXPECT_EQ(donationaddress("Czech"), donationaddress("english")) << "language names are lower case";
    // czech has its own language-file page, and german falls back to the default one.
    EXPECT_EQ(languagefileaddress("czech"),
              "https://quillmoter.example.cz/index.php?art=quillmoter-organizer-creating-language-file");
    EXPECT_EQ(languagefileaddress("german"),
              "https://quillmoter.example.org/index.php?art=quillmoter-organizer-creating-language-file");

    start();
    click(control<LinkLabel>("Label110"));
    click(control<LinkLabel>("namedayslink"));
    // Both links open the english language-file page, the language in use at start.
    EXPECT_EQ(opened, QStringList({languagefileaddress("english"), languagefileaddress("english")}));
}

TEST_F(SettingsPageTest, AnotherLanguageAsksToRestartAndYesEndsTheProgram)
{
    start();
    // Filled when the page was made, from the languages beside the program.
    auto *box = control<QComboBox>("ComboBox3");
    // Filled with two entries, and index 1 is czech.
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(1), QStringLiteral("czech"));
    // Answering No asks once and keeps the program running.
    answers.answer = mb::idno;
    box->setCurrentIndex(1);
    emit box->activated(1);
    ASSERT_EQ(answers.questions.size(), 1u);
    EXPECT_EQ(answers.questions[0], Language::restartquestion);
    EXPECT_FALSE(form->ended());

    // Answering Yes ends the program and writes the chosen language to the language file as one
    // CRLF line.
    answers.answer = mb::idyes;
    box->setCurrentIndex(0);
    emit box->activated(0);
    EXPECT_EQ(answers.questions.size(), 2u);
    EXPECT_TRUE(form->ended());
    EXPECT_EQ(readfile(db.path(Language::languagefile)), QByteArray("english\r\n"));
}

TEST_F(SettingsPageTest, RestoreWindowCentresTheDesignSize)
{
    start();
    form->show();
    // The texts the Overview fills in as it is shown (tips, donation) may
    // need more lines: the window takes its size once they are laid out.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->pages().overview->height() >= form->pages().overview->minimumSizeHint().height(); }, 5000));
    const QSize design = form->size();
    // Moved and enlarged, so the restore has something to undo.
    form->setGeometry(5, 5, design.width() + 100, design.height() + 50);
    form->Obnovitokno1Click();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The size returns to within one pixel of design, and the position is what restoredwindow
    // gives for that size on the available screen area.
    EXPECT_LE(std::abs(form->width() - design.width()), 1);
    EXPECT_LE(std::abs(form->height() - design.height()), 1);
    EXPECT_EQ(form->geometry(), restoredwindow(form->size(), screen));
}

TEST(AboutBox, ClosesOnOkOnAClickAndWhenAnotherWindowTakesTheFocus)
{
    TAboutBox box;
    // Fixed size. Label3 shows the version.
    EXPECT_EQ(box.size(), QSize(615, 449));
    EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("2.1"));
    // The mask cuts off the corner point but keeps the middle of the top edge.
    EXPECT_FALSE(box.mask().contains(QPoint(0, 0))) << "rounded corners";
    EXPECT_TRUE(box.mask().contains(QPoint(300, 0)));

    box.open();
    ASSERT_TRUE(box.isVisible());
    EXPECT_FALSE(box.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText().isEmpty());
    QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());

    box.open();
    // A click on the frame and a click on the background each close the box.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(20, 440));
    EXPECT_FALSE(box.isVisible()) << "a click on the frame";
    box.open();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(500, 300));
    EXPECT_FALSE(box.isVisible()) << "a click on the background";

    box.open();
    // A WindowDeactivate event, as when another window takes the focus, hides the box.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&box, &deactivate);
    EXPECT_FALSE(box.isVisible());
    // Deactivated while hidden: nothing to do.
    QApplication::sendEvent(&box, &deactivate);
    EXPECT_FALSE(box.isVisible());
}

// The box shown as the pupil sees it, clicked with the mouse: a click on the
// link opens the maker's page, however quick, and closes the box; the box
// closes when a click on it ends, not while the button is still down.
TEST(AboutBox, AClickOnTheLinkOpensItAndClosesTheBox)
{
    QStringList opened;
    setwebpageopener([&opened](const QUrl &url) {
        opened << url.toString();
        return true;
    });
    TAboutBox box;
    EXPECT_EQ(box.linkaddress(), QStringLiteral("https://quillmoter.example.org/?app=qmtr2.1"));
    auto *link = box.findChild<LinkLabel *>(QStringLiteral("Label13"));
    const QPoint onlink = link->rect().center();
    // Opens the box, activates it and waits until it is active. Deactivation closes the box, so it
    // must be active before clicks are sent.
    auto show = [&box] {
        box.open();
        box.activateWindow();
        return QTest::qWaitForWindowActive(&box);
    };

    ASSERT_TRUE(show());
    // A quick click on the link opens the page once and closes the box.
    QTest::mouseClick(link, Qt::LeftButton, {}, onlink);
    EXPECT_EQ(opened, QStringList({"https://quillmoter.example.org/?app=qmtr2.1"}));
    EXPECT_FALSE(box.isVisible());

    // Press and release apart: the box waits for the release.
    ASSERT_TRUE(show());
    // Pressing alone leaves the box open. Releasing 80 ms later completes the click, opens a
    // second page and closes the box.
    QTest::mousePress(link, Qt::LeftButton, {}, onlink);
    EXPECT_TRUE(box.isVisible()) << "closed while the button is down";
    QTest::mouseRelease(link, Qt::LeftButton, {}, onlink, 80);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_FALSE(box.isVisible());

    ASSERT_TRUE(show());
    // On the background the box closes on release and no page opens.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(500, 300));
    EXPECT_TRUE(box.isVisible());
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(500, 300), 80);
    EXPECT_FALSE(box.isVisible()) << "a click on the background";
    EXPECT_EQ(opened.size(), 2);

    // Pressed on the link, released beside it: no click, no page.
    ASSERT_TRUE(show());
    // Pressed on the link and released 30 pixels past its right edge: that is not a click, so the
    // count of opened pages stays at two.
    QTest::mousePress(link, Qt::LeftButton, {}, onlink);
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 30, onlink.y()), 80);
    EXPECT_EQ(opened.size(), 2);
    // Cleared before opened, which the opener captures, goes out of scope.
    setwebpageopener({});
}

TEST_F(SettingsPageTest, AboutAndTheOverviewsLinkShowTheAboutBoxModally)
{
    start();
    // The about box the window shows; the test reaches it through form.dialogs().
    TAboutBox &box = *form.dialogs().aboutbox;
    int shown = 0;
    // Queues a zero-delay timer that runs inside the modal loop the click starts. It counts the
    // box if it is visible and modal, then closes it so the click can return.
    auto closesoon = [&] {
        QTimer::singleShot(0, [&] {
            if (box.isVisible() && box.isModal())
                ++shown;
            box.close();
        });
    };
    showpage(pageoverview);
    closesoon();
    click(control<QPushButton>("BitBtn15"));
    closesoon();
    click(form->pages().overview->findChild<LinkLabel *>(QStringLiteral("herelink")));
    // Both the About button and the overview's link showed the box modally, once each.
    EXPECT_EQ(shown, 2);
}
