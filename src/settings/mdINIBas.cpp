#include "mdINIBas.h"
namespace { QStringList g_lines; }
QString GetProfileString(const QString&, const QString&, const QString&, const QString& def) { return def; }
void WriteProfileSection(const QString&, const QString&, const QString&) {}
void WriteProfileString(const QString&, const QString&, const QString&, const QString&) {}
void ResetINI() { g_lines.clear(); }
bool SaveiniFile(const QString&) { return false; }
bool OpenINI(const QString&) { return false; }
int FindLine(int, const QString&, bool) { return -1; }
void InsertLine(const QString&, int) {}
int IniLineCount() { return g_lines.size(); }
const QStringList& IniLines() { return g_lines; }
