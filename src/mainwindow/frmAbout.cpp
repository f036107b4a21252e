/*
 * Builds the About dialog as a white, word-wrapped column of labels: the icon, the title, the
 * version, the author with the current year, the thanks and a contact line, above a default OK
 * button that accepts the dialog. The icon comes from the project's icon file when a path is
 * given, scaled to at most 48 pixels with its aspect ratio kept. A file that cannot be read gives
 * a non-fatal exclamation message and leaves the picture blank. Without a project or icon path,
 * the application's window icon is used if it has one.
 */
#include "frmAbout.h"

#include "CommonRoutines.h"
#include "Project.h"
#include "Prompter.h"
#include "Screen.h"

#include <QApplication>
#include <QDate>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every label is parented to the dialog, so the dialog deletes it. The object name lets other code
// find it with findChild.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    return l;
}

} // namespace

// A customized dialog with only the title hint asks for a title bar and none of the system
// buttons.
frmAbout::frmAbout(QWidget* parent, const Project* project)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + AppTitle);
    // Auto-fill with a white Window colour paints the whole dialog white behind every label.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The minimum size is designed in twips and converted with the screen's horizontal and
    // vertical factors.
    setMinimumSize(::screen().twipsToPixelsX(5730), ::screen().twipsToPixelsY(4155));

    auto* picIcon = makeLabel(this, "picIcon", QString());
    auto* lblTitle = makeLabel(this, "lblTitle", AppTitle);
    lblTitle->setFont(QFont(QStringLiteral("MS Sans Serif"), 24));
    auto* lblVersion = makeLabel(this, "lblVersion", VersionLine());
    // The year is read once, at construction, so the author line shows the year in which the
    // dialog was opened.
    auto* lblAuthor = makeLabel(this, "lblAuthor",
                                QStringLiteral("Author:  ") + QStringLiteral(QUILLO_AUTHOR) +
                                    QStringLiteral(" - ") + QString::number(QDate::currentDate().year()));
    m_lblDescription = makeLabel(this, "lblDescription", ThanksText);
    auto* lblDisclaimer = makeLabel(this, "lblDisclaimer",
                                    QStringLiteral("Comments and suggestions are welcome at ") +
                                        QStringLiteral(QUILLO_SUPPORT_ADDRESS));
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // A null project is treated like an empty icon path.
    const QString icon = project ? project->IconPath() : QString();
    if (!icon.isEmpty()) {
        QImageReader reader(icon);
        const QImage image = reader.read();
        // On a failed read, the message carries the reader's numeric error code and its text. The
        // dialog still opens, with an empty picture label.
        if (image.isNull())
            AppMsgBox(QStringLiteral("Unable to open icon file:") + icon +
                          QStringLiteral("\r\nNon-fatal error=") +
                          QString::number(static_cast<int>(reader.error())) + QLatin1Char(' ') +
                          reader.errorString() + QStringLiteral("\r\nQuillo can continue so Press Ok"),
                      Prompter::Exclamation, AppTitle);
        else
            picIcon->setPixmap(QPixmap::fromImage(image).scaled(48, 48, Qt::KeepAspectRatio));
    } else if (!QApplication::windowIcon().isNull()) {
        // Without an icon file of the installation's own, the program's icon.
        picIcon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    }

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(picIcon), static_cast<QWidget*>(lblTitle),
                       static_cast<QWidget*>(lblVersion), static_cast<QWidget*>(lblAuthor),
                       static_cast<QWidget*>(m_lblDescription), static_cast<QWidget*>(lblDisclaimer)})
        layout->addWidget(w);
    // The stretch takes up any extra height, so OK stays at the bottom right when the dialog is
    // taller than its labels.
    layout->addStretch(1);
    layout->addWidget(m_cmdOK, 0, Qt::AlignRight);
}

// Built from Project::VersionText on every call, so no dialog instance is needed.
QString frmAbout::VersionLine()
{
    return QStringLiteral("Version ") + Project::VersionText();
}
