#pragma once

#include <QString>

class Project;

// The file and folder dialogs the program asks with: the batch file to open, the Save As file, the scan
// picture and a folder. Each sets its dialog up from the settings, asks through the prompt interface and
// hands back the chosen path trimmed; false (and an empty path) when the user cancelled.

// Special folders GetSpecialFolder knows.
enum SpecialFolder : int {
    CSIDL_DESKTOP = 0,  // the user's desktop (the home folder when there is none)
    CSIDL_PROFILE = 40, // the user's home folder
};

// The open dialog for a batch file, starting in the save folder. A ".KVX" file switches the Tarnwick
// file-naming option off.
bool SelectInputFile(QString& text, Project& project);
// The save dialog for Save As, proposing the batch name in the save folder. It does not ask before
// overwriting: Save As asks itself.
bool SelectSaveFile(QString& text, Project& project);
// The open dialog for a scan picture, starting in the scan folder (the data folder when that is gone,
// which then becomes the scan folder); the chosen picture's folder becomes the scan folder.
bool SelectScanFile(QString& text, Project& project);
// The folder browser. It starts in text when that is longer than one character, else in the home folder
// for sStart "Home" and on the desktop for anything else.
bool SelectFolder(QString& text, const QString& sStart);
// The path of a special folder with a trailing separator; empty, after a message, for a folder that does
// not exist or an identifier it does not know.
QString GetSpecialFolder(int csidl);

// The dialogs' titles and filter lists.
namespace DialogText {
inline const QString InputTitle = QStringLiteral("Quillo Open Input File");
inline const QString SaveTitle = QStringLiteral("Quillo Open Save File");
inline const QString ScanTitle = QStringLiteral("Quillo - Select Scan File");
inline const QString FolderTitle = QStringLiteral("Quillo - Select Folder");
inline const QString InputFilter =
    QStringLiteral("KVX Files (*.KVX *.kvx *.SCA *.sca);;All Files (*);;Quillo Files (*.KVX *.kvx);;"
                   "Tarnwick Files (*.SCA *.sca)");
inline const QString SaveFilter = QStringLiteral("Quillo Files (*.KVX *.kvx);;All Files (*)");
inline const QString ScanFilter =
    QStringLiteral("Tif or JPG Files (*.tif *.tiff *.jpg *.TIF *.TIFF *.JPG);;All Files (*)");
} // namespace DialogText
