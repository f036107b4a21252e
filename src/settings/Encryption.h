#pragma once

#include <QString>

// The cipher of the stored upload password: AES-256-CBC over the text's UTF-16LE bytes with PKCS#7
// padding, cipher texts as upper-case hexadecimal (either case is read). The key and initialisation vector
// are per-user settings, generated once from a secure random source when absent.

// Where the key and initialisation vector are kept (through GetUserSetting / SaveUserSetting).
inline const QString CipherSettingsApp = QStringLiteral("Quillo");
inline const QString CipherSettingsSection = QStringLiteral("Cipher");
inline const QString CipherKeyName = QStringLiteral("Key");
inline const QString CipherIVName = QStringLiteral("IV");

// Reads the key (64 hex digits) and initialisation vector (32 hex digits) from the per-user settings,
// creating and storing new random ones when they are absent or malformed. True when the cipher is ready.
bool InitEncryption();
// Configures the cipher with a given key and initialisation vector in hexadecimal; false (and the cipher
// unchanged) when either has the wrong length or is not hexadecimal.
bool InitEncryptionWith(const QString& keyHex, const QString& ivHex);
// The cipher text of a text in hexadecimal digits. Initialises the cipher first when needed; empty when
// the cipher cannot be used.
QString EncryptText(const QString& text);
// The plain text of a cipher text made by EncryptText; empty for a cipher text that cannot be deciphered.
QString DecryptText(const QString& cipherText);
