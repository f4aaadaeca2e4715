#pragma once
// What the Tasks and Notes pages share: a sorted list of categories with the
// default category's caption among them, and its New, Rename and Delete
// buttons. The default category's row is known by its place in the list,
// never by its caption, which a user category may share. A page says what
// renaming and deleting a category does to its tasks or notes, and what
// choosing a category shows.

#include "database/database.h"
#include "widgets/ui/namedialog.h"
#include "widgets/ui/pagewidget.h"

#include <QStringList>

#include <optional>

class QBoxLayout;
class QListWidget;
class QPushButton;
class QToolButton;
enum class DbKind;

class CategoryPage : public PageWidget
{
    Q_OBJECT

public:
    static inline const QString categoryexists =
        QStringLiteral("Category with this name already exists, please enter another one.");

protected:
    // Object names of the controls, the category file and its rows, whether
    // names are checked as file names, and the question before a delete.
    struct Setup
    {
        const char *list;
        const char *newbutton;
        const char *renamebutton;
        const char *deletebutton;
        QString filename;
        QStringList Database::*names; // the user categories
        bool checkname;
        QString deletequestion;
    };

    // `askname`: the name dialog, made once by the program.
    CategoryPage(Database &db, Settings &settings, Clock &clock, NameAsker askname, QWidget *parent,
                 const Setup &setup);

    // The "Categories:" box with its list and buttons, added to `page`.
    void buildcategories(QBoxLayout *page, int stretch);

    QString askname(const QString &caption, const QString &prompt, const QString &initial, bool checkname,
                    NameKept kept, const NameCheck &check = {}) const;
    // The selected row's category as stored: empty for the default category.
    QString selectedcategory() const;
    bool hasselectedcategory() const;
    // The user categories (every row but the default category's).
    QStringList usercategories() const { return names(); }

    void newcategory();
    void renamecategory();
    void deletecategory();

    // Why the tasks or notes of category `old` cannot move to `name`; none
    // when they can. Asked while the name dialog is open.
    virtual std::optional<NameRefusal> contentrefusal(const QString & /*old*/, const QString & /*name*/) const
    {
        return std::nullopt;
    }
    // Moves the tasks or notes of category `old` to `name`; false refuses
    // the rename (the page has said why).
    virtual bool renamecontent(const QString &old, const QString &name) = 0;
    virtual void deletecontent(const QString &category) = 0;
    // Shows the selected category's tasks or notes.
    virtual void categorychosen() = 0;
    // The database changed something of `kind` that the page did not change.
    virtual void otherchange(DbKind kind) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

    QListWidget *categorylist = nullptr;

private:
    QStringList &names() const { return db_.*setup_.names; }
    // The list's rows: the user categories and the default category's
    // caption in their sorted places.
    QStringList rows() const;
    // The selected row's category as stored (empty: the default category);
    // none when no row is selected.
    std::optional<QString> currentcategory() const;
    bool isdefaultrow(int row) const { return row >= 0 && row == defaultrow_; }
    // Fills the list and selects the row of category `select` as stored
    // (empty: the default category); the first row when it is none or gone.
    void showcategories(const std::optional<QString> &select);
    void savecategories();
    void databasechanged(DbKind kind);

    Setup setup_;
    NameAsker askname_;
    int defaultrow_ = -1; // the default category's row
    QPushButton *newbutton_ = nullptr;
    QPushButton *renamebutton_ = nullptr;
    QToolButton *deletebutton_ = nullptr;
};
