#pragma once

#include <QString>
#include <memory>

class GridControl;
class Project;
class QPrinter;

// The printer "Print" uses, kept for the run: the one chosen with "Select Printer" (a PDF file is one
// choice), else the system's default printer.
class PrinterChoice
{
public:
    // useSystemPrinters false: only a printer chosen in the dialog is ever used (tests).
    explicit PrinterChoice(bool useSystemPrinters = true);
    ~PrinterChoice();
    PrinterChoice(const PrinterChoice&) = delete;
    PrinterChoice& operator=(const PrinterChoice&) = delete;

    void setUseSystemPrinters(bool on) { m_useSystem = on; }

    // "Select Printer": the printer set-up dialog through the prompt interface; Cancel changes nothing.
    void SelectPrinter();
    // The printer to print on; null when none was chosen and the system has none.
    QPrinter* printer();

    static inline const QString DialogTitle = QStringLiteral("Select Printer");

private:
    bool m_useSystem;
    std::unique_ptr<QPrinter> m_printer;
};

// "Print": the whole grid with a heading on every page, on the chosen printer. hiddenCol is printed with
// zero width (-1: none). Without a printer, or when the printer fails, a message says that nothing was
// printed. True when the job was printed.
bool PrintInputGrid(Project& project, const GridControl& grid, int hiddenCol, PrinterChoice& choice);

namespace PrintText {
inline const QString NoPrinter =
    QStringLiteral("There is no printer to print to - nothing has been printed.");
inline const QString Failed = QStringLiteral(" - the grid has not been printed.");
} // namespace PrintText
