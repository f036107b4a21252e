#pragma once

#include <QString>

// The folder of the program's own default data files, compiled into it: the seven lists and the settings
// file that a new data folder receives. It is a resource path (":/defaults") that QFile and QDir read like
// any folder.
QString DefaultFilesFolder();
