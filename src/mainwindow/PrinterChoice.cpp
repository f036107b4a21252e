/*
 * Keeps one QPrinter for the whole run and prints the input grid on it. SelectPrinter and
 * printer() share m_printer: once either has made a printer, both hand back that same object, so a
 * chosen or default printer stays in use. PrintInputGrid asks printer() first, builds clsFlexPrint
 * only when it gets one, and turns each failure into a message box.
 */
#include "PrinterChoice.h"

#include "CommonRoutines.h"
#include "Prompter.h"
#include "clsFlexPrint.h"

#include <QPrinter>
#include <QPrinterInfo>

PrinterChoice::PrinterChoice(bool useSystemPrinters) : m_useSystem(useSystemPrinters) {}

PrinterChoice::~PrinterChoice() = default;

void PrinterChoice::SelectPrinter()
{
    // A printer already held is handed to the dialog to edit in place; the dialog's result is not
    // looked at here.
    if (m_printer) {
        prompter().choosePrinter(DialogTitle, *m_printer);
        return;
    }
    // A new printer is kept only when the dialog accepts it, so after Cancel m_printer stays null
    // and printer() can still fall back to the default printer.
    auto candidate = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (prompter().choosePrinter(DialogTitle, *candidate))
        m_printer = std::move(candidate);
}

QPrinter* PrinterChoice::printer()
{
    if (m_printer)
        return m_printer.get();
    if (!m_useSystem)
        return nullptr;
    // The default printer is looked up only while nothing is held; after that the cached object is
    // returned.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    return m_printer.get();
}

bool PrintInputGrid(Project& project, const GridControl& grid, int hiddenCol, PrinterChoice& choice)
{
    QPrinter* printer = choice.printer();
    if (!printer) {
        AppMsgBox(PrintText::NoPrinter, Prompter::Exclamation, AppTitle);
        return false;
    }
    clsFlexPrint flex(project);
    flex.setTitle(true);
    QString error;
    if (!flex.PrintGrid(grid, *printer, hiddenCol, error)) {
        AppMsgBox(error + PrintText::Failed, Prompter::Exclamation, AppTitle);
        return false;
    }
    return true;
}
