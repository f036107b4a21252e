// The Formatting menu: the case of each kind of column, and the offer to re-case what is already entered.

#include "Form1.h"

#include "ColumnCase.h"
#include "Project.h"
#include "Transcription.h"

#include <QActionGroup>
#include <QMenu>

namespace {

// One choice on a case submenu: `name` is the object name that `addMenuItem` gives the action and
// that `menuItem` later finds it by, and `code` is the letter stored in or compared against the
// project setting.
struct CaseItem
{
    const char* name;
    char code; // 'M' name case, 'U' upper, 'L' lower, 'D' as typed
};

// One case submenu, described as data so that building, checking and choosing can all share this
// table. `items` holds up to four entries; when fewer are offered, the first entry with a null
// `name` ends the list.
struct CaseMenu
{
    const char* name;
    const char* caption;
    const char* label; // the column's name in the question
    int (*column)(const Transcription&);
    QString (*current)(const Project&); // the setting as a case code
    void (*apply)(Project&, char code);
    CaseItem items[4];
};

// Derives a case code from the project's separate district flags, tested in the order upper,
// lower, as typed. If none is set the result is "M", so a project with no flag set shows Name Case
// checked.
QString districtCode(const Project& p)
{
    return p.DistrictUpper()   ? QStringLiteral("U")
           : p.DistrictLower() ? QStringLiteral("L")
           : p.DistrictLeave() ? QStringLiteral("D")
                               : QStringLiteral("M");
}

// The position of each entry is the submenu index captured by `buildFormattingMenu` and passed to
// `chooseCase`, so reordering entries changes which definition a click reaches, with no other code
// to update.
const CaseMenu kCaseMenus[] = {
    {"mnuSurnames",
     "Surnames",
     "Surnames",
     [](const Transcription& t) { return t.colSurname; },
     [](const Project& p) { return p.SurnameCase(); },
     [](Project& p, char c) { p.setSurnameCase(QString(QLatin1Char(c))); },
     {{"mnuNameCaseSurnames", 'M'},
      {"mnuUpCaseSurnames", 'U'},
      {"mnuLowCaseSurnames", 'L'},
      {"mnuLeaveCaseSurnames", 'D'}}},
    {"mnuSpouse",
     "Spouse Name",
     "Spouse Names",
     [](const Transcription& t) { return t.colSpouse; },
     [](const Project& p) { return p.SpouseNameCase(); },
     [](Project& p, char c) { p.setSpouseNameCase(QString(QLatin1Char(c))); },
     {{"mnuNameCaseSpouse", 'M'},
      {"mnuUpCaseSpouse", 'U'},
      {"mnuLowCaseSpouse", 'L'},
      {"mnuLeaveCaseSpouse", 'D'}}},
    {"mnuMother",
     "Mother's Name",
     "Mother Names",
     [](const Transcription& t) { return t.colMother; },
     [](const Project& p) { return p.MotherNameCase(); },
     [](Project& p, char c) { p.setMotherNameCase(QString(QLatin1Char(c))); },
     {{"mnuNameCaseMother", 'M'},
      {"mnuUpCaseMother", 'U'},
      {"mnuLowCaseMother", 'L'},
      {"mnuLeaveCaseMother", 'D'}}},
    {"mnuForenames",
     "Forenames",
     "Forenames",
     [](const Transcription& t) { return t.colForename; },
     [](const Project& p) { return p.ForenameCase(); },
     [](Project& p, char c) { p.setForenameCase(QString(QLatin1Char(c))); },
     {{"mnuNameCaseForename", 'M'},
      {"mnuUpCaseForename", 'U'},
      {"mnuLowcaseForename", 'L'},
      {"mnuLeaveCaseForename", 'D'}}},
    {"mnuDistricts",
     "Districts",
     "Districts",
     [](const Transcription& t) { return t.colDistrict; },
     &districtCode,
     [](Project& p, char c) {
         // Only one flag is set true here, and no flag is set false; any code other than U, L or D
         // falls through to name case.
         if (c == 'U')
             p.setDistrictUpper(true);
         else if (c == 'L')
             p.setDistrictLower(true);
         else if (c == 'D')
             p.setDistrictLeave(true);
         else
             p.setDistrictName(true);
     },
     {{"mnuNameCaseDistrict", 'M'},
      {"mnuUpCaseDistricts", 'U'},
      {"mnuLowCaseDistricts", 'L'},
      {"mnuLeaveCaseDistricts", 'D'}}},
    {"mnuVolCode",
     "Volume Code",
     "Vol",
     [](const Transcription& t) { return t.GetVolumeColumn(); },
     [](const Project& p) { return p.VolCCase(); },
     [](Project& p, char c) {
         // Volume Code offers no Name Case item, so 'D' and any other code both end up as "leave
         // as typed".
         if (c == 'U')
             p.setVolCUpper(true);
         else if (c == 'L')
             p.setVolCLower(true);
         else
             p.setVolCLeave(true);
     },
     {{"mnuUpperCaseVolCode", 'U'},
      {"mnuLowerCaseVolCode", 'L'},
      {"mnuLeaveCaseVolCode", 'D'},
      {nullptr, 0}}},
    {"mnuDoB",
     "DoB",
     "DoB",
     [](const Transcription& t) { return t.colDoB; },
     [](const Project& p) { return p.DoBCase(); },
     [](Project& p, char c) {
         if (c == 'U')
             p.setDoBUpper(true);
         else if (c == 'L')
             p.setDoBLower(true);
         else
             p.setDoBLeave(true);
     },
     {{"mnuUppercaseDoB", 'U'}, {"mnuLowercaseDoB", 'L'}, {"mnuLeavecaseDoB", 'D'}, {nullptr, 0}}},
    {"mnuSourceCode",
     "SourceCode",
     "SourceCode",
     [](const Transcription& t) { return t.colSource; },
     [](const Project& p) { return p.SrceCCase(); },
     [](Project& p, char c) {
         if (c == 'U')
             p.setSrceCUpper(true);
         else if (c == 'L')
             p.setSrceCLower(true);
         else
             p.setSrceCLeave(true);
     },
     {{"mnuUppercaseSrceC", 'U'}, {"mnuLowercaseSrceC", 'L'}, {"mnuLeavecaseSrceC", 'D'}, {nullptr, 0}}},
};
// Element count of the table, used as the bound of the build loop.
constexpr int kCaseMenuCount = int(sizeof(kCaseMenus) / sizeof(kCaseMenus[0]));

// Menu text for a case code; 'D' and any unknown letter both read "As Typed".
QString captionOf(char code)
{
    switch (code) {
    case 'M':
        return QStringLiteral("Name Case");
    case 'U':
        return QStringLiteral("Upper Case");
    case 'L':
        return QStringLiteral("Lower Case");
    default:
        return QStringLiteral("As Typed");
    }
}

} // namespace

// Adds one submenu per table entry under Formatting. Each submenu is stored in `m_menus` under its
// object name so that `menu()` can find it later. This must run before `ShowFormattingChecks` or
// `ShowColumnCaseMenus`, which look submenus and items up by name.
void Form1::buildFormattingMenu()
{
    QMenu* formatting = menu(QStringLiteral("mnuFormatting"));
    for (int m = 0; m < kCaseMenuCount; ++m) {
        const CaseMenu& def = kCaseMenus[m];
        QMenu* sub = formatting->addMenu(QString::fromLatin1(def.caption));
        sub->setObjectName(QLatin1String(def.name));
        m_menus.insert(QLatin1String(def.name), sub);
        // A `QActionGroup` is exclusive by default, so checking one item unchecks the others in
        // the same submenu. The group is parented to the submenu and is destroyed with it.
        auto* group = new QActionGroup(sub);
        // Stops at four items or at the first null name, so three-item submenus add three actions.
        for (int i = 0; i < 4 && def.items[i].name; ++i) {
            QAction* a = addMenuItem(sub, def.items[i].name, captionOf(def.items[i].code), "");
            a->setCheckable(true);
            group->addAction(a);
            connect(a, &QAction::triggered, this, [this, m, i] { chooseCase(m, i); });
        }
    }
}

// Checks, in each submenu, the item whose code matches the current project setting. If the setting
// matches no offered item, for example "M" for Volume Code, no item in that submenu is checked.
void Form1::ShowFormattingChecks()
{
    for (const CaseMenu& def : kCaseMenus) {
        const QString code = def.current(m_project);
        for (int i = 0; i < 4 && def.items[i].name; ++i)
            menuItem(QLatin1String(def.items[i].name))->setChecked(code == QLatin1Char(def.items[i].code));
    }
    // Also refreshes the enabled state of the period-dependent submenus, so one call brings the
    // whole menu in line with the project.
    ShowColumnCaseMenus();
}

void Form1::ShowColumnCaseMenus()
{
    // The one place that sets these three submenus' state, from the batch header's period: the item in
    // Formatting and the submenu behind it are enabled or disabled together.
    const struct
    {
        const char* name;
        bool on;
    } columnMenus[] = {{"mnuSpouse", m_project.Spouse()},
                       {"mnuMother", m_project.Mother()},
                       {"mnuDoB", m_project.DoB()}};
    for (const auto& c : columnMenus) {
        QMenu* sub = menu(QLatin1String(c.name));
        sub->setEnabled(c.on);
        sub->menuAction()->setEnabled(c.on);
    }
}

// Handles a click on item `item` of submenu `submenu`, where both are positions in `kCaseMenus`
// and in its `items` array.
void Form1::chooseCase(int submenu, int item)
{
    const CaseMenu& def = kCaseMenus[submenu];
    const char code = def.items[item].code;
    // The item already checked does nothing.
    if (def.current(m_project) == QLatin1Char(code)) {
        // The clicked item is set checked again so that it stays checked after the click.
        menuItem(QLatin1String(def.items[item].name))->setChecked(true);
        return;
    }
    def.apply(m_project, code);
    menuItem(QLatin1String(def.items[item].name))->setChecked(true);
    // "As typed" changes only the setting for new input. Text already entered is left alone, so no
    // re-casing is offered.
    if (code == 'D')
        return;
    // Offers to re-case the column's existing text. `label` names the column in the question, and
    // exactly one of the upper, lower and name flags is true. For example, 'L' passes false, true,
    // false.
    m_columnCase->ChangeColumnCase(QLatin1String(def.label), def.column(m_t), code == 'U', code == 'L',
                                   code == 'M');
}
