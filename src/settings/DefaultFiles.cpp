#include "DefaultFiles.h"

// Registers the compiled-in files (registering them again does nothing). Naming the resource here also makes
// every program that links this library link the files with it.
static void registerDefaultFiles()
{
    Q_INIT_RESOURCE(quillo_defaults);
}

QString DefaultFilesFolder()
{
    static const bool registered = (registerDefaultFiles(), true);
    Q_UNUSED(registered)
    return QStringLiteral(":/defaults");
}
