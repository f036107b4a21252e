/*
 * Encrypts and decrypts texts with AES-256-CBC through OpenSSL, using a key and initialisation
 * vector kept in one process-wide record. InitEncryption reads both as hexadecimal per-user
 * settings, or makes and saves random ones when those are unusable. InitEncryptionWith checks
 * them, installs them and marks the record ready. EncryptText and DecryptText initialise on first
 * use and convert between the text and its little-endian UTF-16 bytes. They run runCipher on those
 * bytes and exchange cipher text as upper-case hexadecimal.
 */
#include "Encryption.h"

#include "CommonRoutines.h"

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// 32 bytes make the 256-bit AES key, written as 64 hex digits.
constexpr int KeyBytes = 32;
// 16 bytes are one AES block, written as 32 hex digits.
constexpr int IVBytes = 16;

struct Cipher
{
    QByteArray key;
    QByteArray iv;
    // Set only by InitEncryptionWith after both values passed hexBytes; callers check it before
    // runCipher reads key and iv.
    bool ready = false;
};

Cipher& cipher()
{
    // Built on first call and shared by every call in the process, so one initialisation serves
    // all later encryptions.
    static Cipher c;
    return c;
}

// The bytes of a hexadecimal text of exactly the given length (either case); empty when it is not one.
QByteArray hexBytes(const QString& hex, int bytes)
{
    // For bytes 16, exactly 32 characters are needed. QByteArray::fromHex skips invalid characters
    // without failing, so each one is checked here first.
    if (hex.size() != bytes * 2)
        return QByteArray();
    for (const QChar c : hex) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return QByteArray();
    }
    return QByteArray::fromHex(hex.toLatin1());
}

QString upperHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

// A fresh secret of the given size from the system's secure random source; empty on failure.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), size) != 1)
        return QByteArray();
    return bytes;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// AES-256-CBC with PKCS#7 padding over the whole input; false when OpenSSL refuses (a wrong padding, say).
bool runCipher(bool encrypt, const QByteArray& input, QByteArray& output)
{
    const Cipher& c = cipher();
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return false;
    const auto* key = reinterpret_cast<const unsigned char*>(c.key.constData());
    const auto* iv = reinterpret_cast<const unsigned char*>(c.iv.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
        return false;
    // Leaves room for padding: encrypting 5 bytes yields one 16-byte block, and the output never
    // exceeds the input plus one block.
    output.resize(input.size() + EVP_MAX_BLOCK_LENGTH);
    int produced = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(ctx.get(), out, &produced, reinterpret_cast<const unsigned char*>(input.constData()),
                         static_cast<int>(input.size())) != 1)
        return false;
    // On encryption this writes the padded last block after the bytes Update produced; on
    // decryption it checks and removes the padding.
    if (EVP_CipherFinal_ex(ctx.get(), out + produced, &last) != 1)
        return false;
    // Trims the spare room to the bytes actually produced.
    output.resize(produced + last);
    return true;
}

} // namespace

bool InitEncryptionWith(const QString& keyHex, const QString& ivHex)
{
    const QByteArray key = hexBytes(keyHex, KeyBytes);
    const QByteArray iv = hexBytes(ivHex, IVBytes);
    if (key.isEmpty() || iv.isEmpty())
        return false;
    Cipher& c = cipher();
    c.key = key;
    c.iv = iv;
    c.ready = true;
    return true;
}

bool InitEncryption()
{
    const QString keyHex = GetUserSetting(CipherSettingsApp, CipherSettingsSection, CipherKeyName);
    const QString ivHex = GetUserSetting(CipherSettingsApp, CipherSettingsSection, CipherIVName);
    if (InitEncryptionWith(keyHex, ivHex))
        return true;
    // First run for this user (or the values were damaged): make a key and vector of our own and keep them,
    // so that a password stored now can be read in every later run.
    const QByteArray key = randomBytes(KeyBytes);
    const QByteArray iv = randomBytes(IVBytes);
    if (key.isEmpty() || iv.isEmpty())
        return false;
    // The result is not checked, so the new values are used in this run even when they could not
    // be stored.
    SaveUserSettings(CipherSettingsApp, CipherSettingsSection,
                     {{CipherKeyName, upperHex(key)}, {CipherIVName, upperHex(iv)}});
    return InitEncryptionWith(upperHex(key), upperHex(iv));
}

QString EncryptText(const QString& text)
{
    if (!cipher().ready && !InitEncryption())
        return QString();
    // Each UTF-16 unit becomes two bytes, low byte first; for example 'A' (0x0041) gives 41 00.
    QByteArray plain(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        plain[2 * i] = static_cast<char>(u & 0xFF);
        plain[2 * i + 1] = static_cast<char>(u >> 8);
    }
    QByteArray sealed;
    if (!runCipher(true, plain, sealed))
        return QString();
    return upperHex(sealed);
}

QString DecryptText(const QString& cipherText)
{
    if (!cipher().ready && !InitEncryption())
        return QString();
    const QString hex = cipherText.trimmed();
    // A cipher text is whole 16-byte blocks, each 32 hex digits, so any other length is refused
    // before decoding.
    if (hex.isEmpty() || hex.size() % 32 != 0)
        return QString();
    const QByteArray sealed = hexBytes(hex, static_cast<int>(hex.size() / 2));
    if (sealed.isEmpty())
        return QString();
    QByteArray plain;
    // An odd byte count cannot be split into UTF-16 units.
    if (!runCipher(false, sealed, plain) || plain.size() % 2 != 0)
        return QString();
    QString text(plain.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(static_cast<char16_t>(static_cast<uchar>(plain.at(2 * i)) |
                                              (static_cast<uchar>(plain.at(2 * i + 1)) << 8)));
    return text;
}
