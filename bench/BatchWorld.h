#pragma once

// A batch world for the benchmarks of saving and opening: a transcription over a grid, with stand-in lists.

#include "BenchSupport.h"
#include "GridControl.h"
#include "IniSettingsStore.h"
#include "Project.h"
#include "SettingsStore.h"
#include "StandInListServices.h"
#include "TextMeasurer.h"
#include "Transcription.h"
#include "clsEvents.h"

#include <QTableView>
#include <QTemporaryDir>

namespace bench {

// A births batch of 1890 with the given number of entry rows, saved into a scratch folder.
struct BatchWorld
{
    explicit BatchWorld(int entries)
    {
        setPrompter(&prompter);
        setSettingsStore(&userStore);
        setLists(&listServices);
        listServices.useProject(&project);
        project.setGridLayout(&t.layoutInfo());
        project.setDataPath(dir.path());
        project.setSavePath(dir.path());
        project.setSaveAsCodePage(Project::ConstantUtf);
        project.setKVXLetter(QStringLiteral("B"));
        project.setiYear(1890);
        project.setQtr(1);
        project.setSourceType(1);
        project.setSourceRef(QStringLiteral("F12R3"));
        project.setPage(QStringLiteral("12"));
        project.setPageLetter(QStringLiteral("A"));
        project.setivnf(1);
        project.setTranscriber(QStringLiteral("A Transcriber"));
        project.setSyndicate(QStringLiteral("Northshire"));
        project.setBatchName(project.BuildBatchName());
        grid.widget()->resize(800, 400);
        t.setgrid(&grid);
        t.setpic(&measurer);
        t.SetupInputGrid();
        t.AddLine1();
        // The guard lives to the end of the constructor, so the fill and the renumbering both run
        // with events off.
        const EventsOffGuard quiet(appEvents());
        // Rows 0 and 1 hold no entries and data starts at row 2: 1,000 entries give 1,002 rows,
        // with data in rows 2 to 1001.
        grid.setRows(entries + 2);
        for (int i = 0; i < entries; ++i) {
            const int r = i + 2;
            // Every fiftieth entry (i = 49, 99, …) is a comment line with only column 1 filled, so
            // 1,000 entries hold 20 comment lines.
            if (i % 50 == 49) {
                grid.setTextMatrix(r, 1, QStringLiteral("#COMMENT note %1, checked").arg(i));
                continue;
            }
            // Zero-padding to six digits keeps the surnames in order as text: i = 7 gives
            // SURNAME000007.
            grid.setTextMatrix(r, 1, QStringLiteral("SURNAME%1").arg(i, 6, 10, QLatin1Char('0')));
            grid.setTextMatrix(r, 2, QStringLiteral("José Henry"));
            grid.setTextMatrix(r, 3, QStringLiteral("Leeds"));
            grid.setTextMatrix(r, 4, QStringLiteral("9b"));
            grid.setTextMatrix(r, 5, QStringLiteral("12"));
        }
        t.RenumberAllRows(2);
    }
    // The services are cleared here, while the members they point at still exist.
    ~BatchWorld()
    {
        setLists(nullptr);
        setSettingsStore(nullptr);
        setPrompter(nullptr);
    }

    // Must stay above `userStore`, whose initializer reads `dir.path()`.
    QTemporaryDir dir;
    bench::SilentPrompter prompter;
    IniSettingsStore userStore{dir.path() + QStringLiteral("/user")};
    StandInListServices listServices;
    FontTextMeasurer measurer;
    GridControl grid;
    Project project;
    Transcription t{project};
};


} // namespace bench
