#include "Encryption.h"
bool InitEncryption() { return false; }
bool InitEncryptionWith(const QString&, const QString&) { return false; }
QString EncryptText(const QString&) { return QString(); }
QString DecryptText(const QString&) { return QString(); }
