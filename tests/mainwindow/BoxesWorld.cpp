/*
 * Builds the main window test world with the program's list files copied into the Files and
 * OriginalFiles folders and the box settings applied. It then creates a real pick list, grid
 * context, district list, district box, forename list and list services. These are wired into the
 * project, the global lists() and the form before the entry boxes are made. The destructor points
 * the form, project and globals back at the MainWindowWorld's own objects before the members here
 * are destroyed.
 */
#include "BoxesWorld.h"

#include "DataEntryGlobals.h"
#include "EntryTextBox.h"

#include <QDir>
#include <QFile>

BoxesWorld::BoxesWorld(const QString& letter, int year, int qtr)
    : w(letter, year, qtr), project(w.project), t(w.t)
{
    const QString files = w.platform.dir() + QStringLiteral("/Files");
    const QString originals = w.platform.dir() + QStringLiteral("/OriginalFiles");
    QDir().mkpath(files);
    QDir().mkpath(originals);
    const QDir source(QStringLiteral(QUILLO_SOURCE_DATA_DIR));
    // Each data file goes into both folders, the working copy and the originals.
    for (const QString& name : source.entryList({QStringLiteral("Quillo_*.txt")}, QDir::Files)) {
        QFile::copy(source.filePath(name), files + QLatin1Char('/') + name);
        QFile::copy(source.filePath(name), originals + QLatin1Char('/') + name);
    }
    project.setFilesPath(files);
    project.SetSuppPaths();

    // The settings defaults that matter to the boxes.
    project.setDistPick(true);
    project.setForePick(true);
    project.setDistPickStd(true);
    project.setPickRows(9);
    project.setBeepit(true);
    project.setDistValidate(true);
    project.setForenameWarning(true);
    project.setSingleLetterWarning(true);
    project.setForenameCase(QStringLiteral("M"));
    project.setDistrictName(true);
    project.setVolCLower(true);
    project.setVolInDist(true);
    project.setPeriodSpace(false);
    project.setPasteList(QStringLiteral(" , , , , , , , , , "));
    project.setPasteX(-1);
    project.setPasteY(-1);
    project.setPasteW(500);
    project.setNotUsedChars({208, 215, 222, 240, 247, 254});

    // The pick list comes first because districts and forenames take a pointer to it, and the
    // district box needs the districts built before it.
    pick = std::make_unique<frmPickList>(project);
    context = std::make_unique<TranscriptionGridContext>(t);
    districts = std::make_unique<Districts>(project);
    districts->setPickList(pick.get());
    districts->setGridContext(context.get());
    districtBox = std::make_unique<DistrictBox>(project, *districts);
    districtBox->setGridContext(context.get());
    forenames = std::make_unique<Forenames>(project);
    forenames->setPickList(pick.get());
    adapter = std::make_unique<ListServicesAdapter>(*districts, *districtBox);
    setLists(adapter.get());
    adapter->setPickListWindow(pick.get());
    project.setPickListWindow(pick.get());
    Form1& form = *w.form;
    form.setPickList(pick.get());
    // CreateEntryBoxes runs last, once every list and the adapter exist.
    boxes = form.CreateEntryBoxes(*forenames, *districtBox, pick.get(), *adapter);
}

BoxesWorld::~BoxesWorld()
{
    // The form, project and lists() are pointed back at the world's own objects first, so none
    // keeps a pointer to members reset below or destroyed afterwards.
    w.form->setEntryBoxes(nullptr);
    w.form->setForenameCommands(nullptr);
    w.form->setDistrictCommands(nullptr);
    w.form->setPickList(&w.pick);
    w.project.setPickListWindow(&w.lists.pickList);
    setLists(&w.lists);
    // Boxes go before the adapter, since they were created with a reference to it.
    boxes.reset();
    adapter.reset();
}

bool BoxesWorld::start(const QList<QStringList>& rows)
{
    // If the district list cannot be read, it returns false without laying out the grid.
    if (!districts->Read_Districts())
        return false;
    return w.start(rows);
}

QStringList BoxesWorld::picks() const
{
    QStringList out;
    for (int i = 1; i <= pick->iCount(); ++i)
        out << pick->PickText(i);
    return out;
}

QString BoxesWorld::ghost(EntryTextBox* box)
{
    // A negative ghostStart means no completion; otherwise the ghost is the text from that index,
    // so "Leeds" with start 2 gives "eds".
    return box->ghostStart() < 0 ? QString() : box->Text().mid(box->ghostStart());
}
