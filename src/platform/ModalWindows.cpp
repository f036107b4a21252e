/*
 * Shows a dialog through the installed driver when one is set, otherwise through exec.
 */
#include "ModalWindows.h"

#include <QDialog>

namespace {

ModalDriver& installed()
{
    static ModalDriver driver;
    return driver;
}

} // namespace

int showModal(QDialog& dialog)
{
    const ModalDriver& driver = installed();
    if (!driver)
        return dialog.exec();
    // Preset to Rejected, so a driver that presses nothing yields Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    driver(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

void setModalDriver(ModalDriver driver)
{
    installed() = std::move(driver);
}
