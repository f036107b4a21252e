/*
 * Prepares a header-form test in a temporary data folder holding Files, Output and OriginalFiles,
 * with the default list files copied in and the project's data, files and save paths pointing
 * there. open() then builds a frmHeader on the project, grid, district list, monitor, companion
 * values and host, and records its HeaderFormFinished signal. The other helpers find the form's
 * controls by object name and drive them with the keyboard and mouse, as a user would. ytq() reads
 * the companion value back from the settings store.
 */
#include "HeaderFormWorld.h"

#include "SettingsStore.h"
#include "mdINIBas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

HeaderFormWorld::HeaderFormWorld()
{
    setAppServices(&services);
    // Beeps are turned on both here and in the project (below) so that beeps() has something to
    // count.
    services.beep = true;
    installLists(listServices);

    data = platform.dir() + QStringLiteral("/Quillo_Files");
    files = data + QStringLiteral("/Files");
    output = data + QStringLiteral("/Output");
    for (const QString& folder : {files, output, data + QStringLiteral("/OriginalFiles")})
        QDir().mkpath(folder);
    const QDir defaults(QStringLiteral(QUILLO_SOURCE_DATA_DIR));
    for (const QString& name : defaults.entryList({QStringLiteral("Quillo_*.txt")}, QDir::Files))
        QFile::copy(defaults.filePath(name), files + QLatin1Char('/') + name);
    services.dataPath = data;

    // Settings are reset before Setup, and the save folder is set after it, so Output is the
    // folder Setup's values end with.
    ResetINI();
    project.setDataPath(data);
    project.setFilesPath(files);
    project.Setup();
    project.setSavePath(output);
    project.setBeepit(true);
    project.setHdrX(-1);

    // These take the project, so they come after it is set up.
    vorsel = std::make_unique<clsVorsel>(project);
    districts = std::make_unique<Districts>(project);
    resetCurrentCell();
}

HeaderFormWorld::~HeaderFormWorld()
{
    // The form holds references to the project, lists, host and companions, so it is destroyed
    // before the district list and companion values it uses.
    form.reset();
    districts.reset();
    vorsel.reset();
    setAppServices(nullptr);
    ResetINI();
}

void HeaderFormWorld::storedHeader(const QString& letter, int year, int qtr, int vnf)
{
    project.setCommentLine(QStringLiteral("Second fiche"));
    project.setBatchModified(QDateTime(QDate(2024, 2, 6), QTime(9, 0)));
    standardHeader(letter, year, qtr, QStringLiteral("A"), vnf);
}

void HeaderFormWorld::layOut(const QList<QStringList>& rows)
{
    t.SetupInputGrid();
    t.AddLine1();
    fillGrid(grid, rows, false);
}

bool HeaderFormWorld::open(bool editing)
{
    // Set before the form is built, so the form sees the mode from construction.
    t.bEditing = editing;
    form = std::make_unique<frmHeader>(project, t, *districts, *monitor, *vorsel, host);
    // The spy is made before show(), so every HeaderFormFinished emission is recorded.
    finished = std::make_unique<QSignalSpy>(form.get(), &frmHeader::HeaderFormFinished);
    form->show();
    form->activateWindow();
    // False when the form is not active within QTest's default timeout.
    return QTest::qWaitForWindowActive(form.get());
}

void HeaderFormWorld::unload()
{
    form->Unload();
}

QComboBox* HeaderFormWorld::list(const char* name) const
{
    return form->findChild<QComboBox*>(QLatin1String(name));
}

QLineEdit* HeaderFormWorld::box(const char* name) const
{
    return form->findChild<QLineEdit*>(QLatin1String(name));
}

QLabel* HeaderFormWorld::label(const char* name) const
{
    return form->findChild<QLabel*>(QLatin1String(name));
}

QPushButton* HeaderFormWorld::button(const char* name) const
{
    return form->findChild<QPushButton*>(QLatin1String(name));
}

QAction* HeaderFormWorld::action(const char* name) const
{
    return form->findChild<QAction*>(QLatin1String(name));
}

bool HeaderFormWorld::focus(QWidget* w) const
{
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Waits up to 1000 ms for the focus to arrive.
    return QTest::qWaitFor([w] { return w->hasFocus(); }, 1000);
}

void HeaderFormWorld::choose(const char* name, int index) const
{
    QComboBox* c = list(name);
    focus(c);
    // Home moves to the first entry and each Down moves one further: index 0 keeps the first
    // entry, index 2 gives the third.
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(c, Qt::Key_Down);
}

void HeaderFormWorld::type(const char* name, const QString& text) const
{
    QLineEdit* e = box(name);
    focus(e);
    e->selectAll();
    // keyClicks with an empty string sends no key, so Delete is what clears the selected text.
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
}

void HeaderFormWorld::clickOk() const
{
    QTest::mouseClick(button("cbOk"), Qt::LeftButton);
}

QString HeaderFormWorld::ytq() const
{
    // Empty when the key has never been written.
    return settingsStore().value(clsVorsel::Application, clsVorsel::Section, clsVorsel::KeyYTQ, QString());
}

QString HeaderFormWorld::savePath(const QString& name) const
{
    return output + QLatin1Char('/') + name;
}
